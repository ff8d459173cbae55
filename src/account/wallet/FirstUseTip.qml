import QtQuick

// A first-use tip over the whole window: black at alpha 0.5 with one picture, entering from the top
// in 0.3 s; a tap anywhere on it dismisses it.
Rectangle {
    id: tip

    property bool shown: false
    property url image
    property real imageX: 0
    property real imageY: 0
    property real imageWidth: 214
    property real imageHeight: 177

    signal dismissed()

    // Over everything of the window, not only over the screen.
    parent: Window.window ? Window.window.contentItem : null
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 1000
    color: Qt.rgba(0, 0, 0, 0.5)
    visible: shown
    y: shown ? 0 : -height
    Behavior on y { NumberAnimation { duration: 300 } }

    Image {
        x: tip.imageX
        y: tip.imageY
        width: tip.imageWidth
        height: tip.imageHeight
        source: tip.image
        sourceSize: Qt.size(tip.imageWidth * 2, tip.imageHeight * 2)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tip.dismissed()
    }
}
