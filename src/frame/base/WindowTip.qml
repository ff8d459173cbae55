import QtQuick
import Kelo.Frame

// A first-use tip over the whole window: black at alpha 0.5 holding the owner's pictures, entering
// from the top in 0.3 s; a tap anywhere on it dismisses it. It lies in the window's tip layer (over
// every screen, under the pop-ups, toasts and alerts, which stay usable), and with a controller it
// shows only while that screen is the one shown: one that comes while another screen covers it
// waits until the screen is back.
Rectangle {
    id: tip

    // The screen's item, whose window the tip goes to; without one, the tip's own at its creation.
    property Item host: null
    property ViewController controller: null
    property bool shown: false

    signal dismissed()

    parent: {
        const window = tip.host !== null ? tip.host.Window.window : tip.Window.window
        if (!window)
            return tip.host
        const layers = window.contentItem.children
        for (let i = 0; i < layers.length; ++i) {
            if (layers[i].windowTipLayer !== undefined)
                return layers[i].windowTipLayer
        }
        return window.contentItem
    }
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 1000
    color: Qt.rgba(0, 0, 0, 0.5)
    visible: shown && (controller === null || controller.inWindow)
    y: visible ? 0 : -height
    Behavior on y { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

    // Takes every touch, so nothing below reacts to the tap that removes it.
    MouseArea {
        anchors.fill: parent
        onClicked: tip.dismissed()
    }
}
