import QtQuick
import Kelo.Frame

// One toast: slides in from the top while it fades in (0.2 s), stays its time, fades out (0.2 s)
// and removes itself. Toasts are not queued: several may overlap.
Item {
    id: toast

    property string message
    property string title
    property int durationMs: 500
    property var position: "center"
    // The area the toast is placed in (its parent by default).
    property Item host: parent

    readonly property var layout: ViewHelpers.toastLayout(message, title, Qt.size(0, 0), host ? host.width : 0)
    readonly property point centre: ViewHelpers.toastCenter(position, Qt.size(host ? host.width : 0, host ? host.height : 0),
                                                             layout.box.height)

    objectName: "toast"
    width: layout.box.width
    height: layout.box.height
    x: centre.x - width / 2
    y: centre.y - height / 2
    opacity: 0
    z: 1000

    transform: Translate { id: slide; y: -toast.height }

    // The box's shadow: black at 0.8, blurred by 2, offset (2, 2).
    BoxShadow {
        objectName: "toastShadow"
        x: 2 - extent
        y: 2 - extent
        width: boxWidth + 2 * extent
        height: boxHeight + 2 * extent
        boxWidth: toast.width
        boxHeight: toast.height
        radius: 5
        blur: 2
        color: Qt.rgba(0, 0, 0, 0.8)
    }
    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Qt.rgba(0, 0, 0, 0.8)
    }
    Text {
        visible: toast.title.length > 0
        x: toast.layout.titleRect.x
        y: toast.layout.titleRect.y
        width: toast.layout.titleRect.width + 1
        textFormat: Text.PlainText
        text: toast.title
        color: "white"
        wrapMode: Text.Wrap
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
        font.bold: true
    }
    Text {
        objectName: "toastMessage"
        visible: toast.message.length > 0
        x: toast.layout.messageRect.x
        y: toast.layout.messageRect.y
        width: toast.layout.messageRect.width + 1
        textFormat: Text.PlainText
        text: toast.message
        color: "white"
        wrapMode: Text.Wrap
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }

    ParallelAnimation {
        running: true
        NumberAnimation { target: slide; property: "y"; to: 0; duration: ViewHelpers.windowFeedback.toastSlideMs; easing.type: Easing.OutCubic }
        SequentialAnimation {
            NumberAnimation { target: toast; property: "opacity"; to: 1; duration: ViewHelpers.windowFeedback.toastFadeInMs; easing.type: Easing.OutQuad }
            // Held on the animation clock like its neighbours (a pause would wait on a wall-clock
            // timer of its own), so one clock times the whole toast.
            NumberAnimation { target: toast; property: "opacity"; to: 1; duration: toast.durationMs * ViewHelpers.windowFeedback.toastHoldScale }
            NumberAnimation { target: toast; property: "opacity"; to: 0; duration: ViewHelpers.windowFeedback.toastFadeOutMs; easing.type: Easing.InQuad }
            ScriptAction { script: toast.destroy() }
        }
    }
}
