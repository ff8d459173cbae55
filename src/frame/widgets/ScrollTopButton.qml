import QtQuick
import Kelo.Frame

// The back-to-top button floating over a list's rows: its tap is its own, never the row's under it.
Image {
    id: button

    signal clicked()

    objectName: "scrollTopBtn"
    z: 10
    source: ViewHelpers.frameImage("scroll_top")

    TapArea { onTapped: button.clicked() }
}
