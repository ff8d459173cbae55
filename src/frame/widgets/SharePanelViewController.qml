import QtQuick
import Kelo.Frame
import Kelo.Platform

// The share panel as a screen presented over the window.
Item {
    id: screen

    required property SharePanelViewController controller

    SharePanel {
        panel: screen.controller.panel
        fontFamily: ViewHelpers.fontFamily
    }
}
