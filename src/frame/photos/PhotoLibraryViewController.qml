import QtQuick
import QtQuick.Controls
import Kelo.Frame

// The desktop photo library: its own bar with "取消", then a four-column grid of the folder's pictures.
Item {
    id: screen

    required property PhotoLibraryController controller

    Rectangle {
        id: bar
        width: parent.width
        height: 64
        color: "white"
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            textFormat: Text.PlainText
            text: screen.controller.title
            font.pixelSize: 18
            font.bold: true
            color: "black"
        }
        Text {
            objectName: "cancelButton"
            anchors.right: parent.right
            anchors.rightMargin: 15
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            text: "取消"
            font.pixelSize: 16
            color: "#FE791E"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -10
                onClicked: screen.controller.cancelAction()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#F0F0F0"
        }
    }

    GridView {
        id: grid
        objectName: "photoGrid"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        cellWidth: Math.floor(width / 4)
        cellHeight: cellWidth
        model: screen.controller.photos
        delegate: Item {
            required property url modelData
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            Image {
                anchors.fill: parent
                anchors.margins: 1
                source: parent.modelData
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
                sourceSize: Qt.size(grid.cellWidth * 2, grid.cellHeight * 2)
                clip: true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.selectPhotoAtIndex(parent.index)
            }
        }
    }

    Text {
        anchors.centerIn: grid
        visible: !screen.controller.loading && grid.count === 0
        text: "相册中没有照片"
        color: "#858585"
        font.pixelSize: 15
    }
}
