import QtQuick

// A photo of the editable grid: the image (empty while an album pick has none) and its delete
// button, whose tag is the tile's index.
Item {
    id: cell

    property string imageSource
    property int tag: 0
    signal tapped()
    signal deleteClicked(int tag)

    width: 80
    height: 80

    Rectangle {
        anchors.fill: parent
        color: "#F0F0F0"
    }
    Image {
        objectName: "imageView"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        clip: true
        cache: false
        sourceSize: Qt.size(160, 160)
        source: cell.imageSource
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.tapped()
    }
    Image {
        objectName: "deleteBtn"
        width: 22
        height: 22
        x: parent.width - width / 2 - 4
        y: -height / 2 + 4
        source: "qrc:/qt/qml/Kelo/Tasks/images/upload_delete.svg"
        sourceSize: Qt.size(44, 44)
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: cell.deleteClicked(cell.tag)
        }
    }
}
