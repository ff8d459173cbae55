import QtQuick
import Kelo.Frame

// Draws a ProgressHUD over its host: a dark box of at least the HUD's minimum size with a spinner,
// the text alone or the custom view, fading in and out when animated. Takes the host's touches
// while shown.
Item {
    id: view

    property ProgressHUD hud

    readonly property bool shown: hud !== null && hud.shown
    readonly property int mode: hud ? hud.mode : ProgressHUD.Indeterminate

    objectName: "progressHUD"
    anchors.fill: parent
    z: 901
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity {
        enabled: view.hud !== null && view.hud.animated
        NumberAnimation { duration: 300 }
    }

    MouseArea {
        anchors.fill: parent
        enabled: view.shown
        hoverEnabled: true
        preventStealing: true
        onWheel: function(wheel) { wheel.accepted = true }
    }
    Rectangle {
        id: box
        objectName: "progressHUDBox"
        anchors.centerIn: parent
        width: Math.max(view.hud ? view.hud.minSize.width : 0, content.implicitWidth + 40)
        height: Math.max(view.hud ? view.hud.minSize.height : 0, content.implicitHeight + 40)
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.8)
        Column {
            id: content
            anchors.centerIn: parent
            spacing: 12
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: view.mode === ProgressHUD.Indeterminate
                width: 37
                height: 37
                active: view.mode === ProgressHUD.Indeterminate && view.visible
                source: "WhiteSpinner.qml"
            }
            Image {
                objectName: "progressHUDImage"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: view.mode === ProgressHUD.CustomView && view.hud && !view.hud.customViewIsQml
                source: visible ? view.hud.customView : ""
                sourceSize: Qt.size(74, 74)
                width: 37
                height: 37
            }
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                active: view.mode === ProgressHUD.CustomView && view.hud !== null && view.hud.customViewIsQml
                source: active ? view.hud.customView : ""
            }
            Text {
                objectName: "progressHUDText"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text !== ""
                textFormat: Text.PlainText
                text: view.hud ? view.hud.labelText : ""
                color: "white"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 16
                font.bold: true
            }
        }
    }
}
