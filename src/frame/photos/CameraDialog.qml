import QtQuick
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Dialogs.quickimpl as DialogsQuickImpl
import Kelo.Frame

// The camera's screen on this machine: black, with the picture-file dialog over it. The chosen
// file is the photo as taken; closing the dialog cancels.
Item {
    id: content

    required property CameraPopup popup
    // Qt's dialog itself (the pop-up it shows), which the rows below answer to; set with them.
    property QtObject shownDialog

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

    // Each file's row, in place of Qt's own (CameraPopup::useOwnFileRows): Qt's lays the size and
    // the date out over the width of the dialog's filter box, narrower on a phone-wide window than
    // the two, so the date was drawn over the size.
    Component {
        id: fileRow

        DialogsQuickImpl.FileDialogDelegate {
            id: row

            required property int index
            required property string fileName
            required property url fileUrl
            required property int fileSize
            required property date fileModified
            required property bool fileIsDir

            objectName: "fileDialogDelegate" + index
            width: ListView.view.width
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                     implicitContentHeight + topPadding + bottomPadding)
            highlighted: ListView.isCurrentItem
            dialog: content.shownDialog
            file: fileUrl
            padding: 16
            verticalPadding: 8
            spacing: 16
            icon.width: 16
            icon.height: 16
            icon.color: enabled ? Material.foreground : Material.hintTextColor
            icon.source: "qrc:/qt-project.org/imports/QtQuick/Dialogs/quickimpl/images/"
                + (fileIsDir ? "folder" : "file") + "-icon-square.png"

            contentItem: CameraFileRowLabel {
                delegate: row
                fileDetailRowWidth: row.availableWidth
                fileDetailRowTextColor: row.Material.hintTextColor
            }
            background: Rectangle {
                implicitHeight: row.Material.delegateHeight
                color: row.highlighted ? Qt.alpha(row.Material.accentColor, 0.08) : "transparent"
            }
        }
    }

    Component.onCompleted: {
        dialog.open()
        content.popup.useOwnFileRows(content, fileRow)
    }
}
