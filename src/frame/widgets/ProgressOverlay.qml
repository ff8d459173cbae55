import QtQuick
import Kelo.Frame

// The blocking progress overlay of a ViewFeedback: covers its host and takes its touches while shown.
Item {
    id: overlay

    property ViewFeedback feedback

    readonly property bool shown: feedback !== null && feedback.progressVisible

    objectName: "progressOverlay"
    anchors.fill: parent
    z: 900
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 200 } }

    MouseArea {
        anchors.fill: parent
        enabled: overlay.shown
        hoverEnabled: true
        preventStealing: true
        onWheel: function(wheel) { wheel.accepted = true }
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.max(110, label.implicitWidth + 32)
        height: 100
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.8)
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 44
            height: 44
            active: overlay.visible
            source: "WhiteSpinner.qml"
        }
        Text {
            id: label
            objectName: "progressText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 66
            textFormat: Text.PlainText
            text: overlay.feedback ? overlay.feedback.progressText : ""
            color: "white"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 14
        }
    }
}
