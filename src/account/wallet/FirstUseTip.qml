import QtQuick
import Kelo.Frame

// A wallet screen's first-use tip: one picture on the window's tip (WindowTip).
WindowTip {
    id: tip

    property url image
    property real imageX: 0
    property real imageY: 0
    property real imageWidth: 214
    property real imageHeight: 177

    Image {
        x: tip.imageX
        y: tip.imageY
        width: tip.imageWidth
        height: tip.imageHeight
        source: tip.image
        sourceSize: Qt.size(tip.imageWidth * 2, tip.imageHeight * 2)
    }
}
