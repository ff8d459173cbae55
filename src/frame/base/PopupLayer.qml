import QtQuick
import Kelo.Frame

// The window's pop-up slot: each pop-up over a dimmed layer (a tap on it closes the pop-up without
// a result), its content loaded from the pop-up's own QML file. Drawn under the alerts.
Item {
    id: popupLayer

    property AppWindow appWindow

    anchors.fill: parent
    z: 800
    visible: repeater.count > 0

    Repeater {
        id: repeater
        model: popupLayer.appWindow ? popupLayer.appWindow.popups : []
        delegate: Item {
            id: slot
            required property var modelData
            required property int index
            objectName: "popupSlot" + index
            // Only the newest pop-up takes input; the ones under it wait.
            enabled: index === repeater.count - 1
            width: popupLayer.width
            height: popupLayer.height
            opacity: 0
            Component.onCompleted: opacity = 1
            Behavior on opacity { NumberAnimation { duration: 300 } }

            Rectangle {
                objectName: "popupDim"
                anchors.fill: parent
                color: "black"
                opacity: slot.modelData.dimAlpha
            }
            MouseArea {
                objectName: "popupOutside"
                anchors.fill: parent
                onClicked: slot.modelData.tapOutside()
            }
            Loader {
                anchors.fill: parent
                Component.onCompleted: setSource(slot.modelData.contentSource, { "popup": slot.modelData })
            }
        }
    }
}
