import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Dialogs.quickimpl as DialogsQuickImpl

// The text of one file's row in the camera's file dialog (CameraDialog's rows): the name on the
// first line, the size and the date sharing the second across the whole row; each is cut short
// with an ellipsis rather than drawn over another.
Item {
    id: root

    required property DialogsQuickImpl.FileDialogDelegate delegate
    required property int fileDetailRowWidth
    property color fileDetailRowTextColor

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        objectName: "cameraFileRow"
        y: (parent.height - height) / 2
        width: parent.width

        Row {
            width: parent.width
            spacing: root.delegate.spacing

            IconImage {
                id: iconImage
                source: root.delegate.icon.source
                sourceSize: Qt.size(root.delegate.icon.width, root.delegate.icon.height)
                width: root.delegate.icon.width
                height: root.delegate.icon.height
                color: root.delegate.icon.color
                y: (parent.height - height) / 2
            }
            Label {
                width: parent.width - iconImage.width - parent.spacing
                text: root.delegate.fileName
                textFormat: Text.PlainText
                color: root.delegate.icon.color
                elide: Text.ElideMiddle
                y: (parent.height - height) / 2
            }
        }

        Row {
            id: detailRow
            x: iconImage.width + root.delegate.spacing
            width: root.fileDetailRowWidth - x
            spacing: root.delegate.spacing

            Label {
                id: sizeLabel
                width: Math.min(implicitWidth, detailRow.width)
                text: locale.formattedDataSize(root.delegate.fileSize)
                textFormat: Text.PlainText
                font.pixelSize: root.delegate.font.pixelSize * 0.75
                color: root.fileDetailRowTextColor
                elide: Text.ElideRight
            }
            Label {
                width: Math.max(0, detailRow.width - sizeLabel.width - detailRow.spacing)
                text: Qt.formatDateTime(root.delegate.fileModified)
                textFormat: Text.PlainText
                font.pixelSize: root.delegate.font.pixelSize * 0.75
                color: root.fileDetailRowTextColor
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
            }
        }
    }
}
