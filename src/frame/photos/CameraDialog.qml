import QtQuick
import QtQuick.Dialogs
import Kelo.Frame

// The camera's screen on this machine: black, with the picture-file dialog over it. The chosen
// file is the photo as taken; closing the dialog cancels.
Item {
    id: content

    required property CameraPopup popup

    anchors.fill: parent

    Text {
        anchors.centerIn: parent
        text: "拍照"
        color: "#FFFFFF"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 17
    }

    FileDialog {
        id: dialog
        title: "拍照"
        nameFilters: ["图片 (*.jpg *.jpeg *.png *.bmp *.gif *.webp *.heic)"]
        onAccepted: content.popup.fileChosen(selectedFile)
        onRejected: content.popup.cancelAction()
    }

    Component.onCompleted: dialog.open()
}
