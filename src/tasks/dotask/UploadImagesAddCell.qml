import QtQuick
import Kelo.Frame

// A tile of the photo grid that shows one picture: the add tile ("zxrw_mjtp"), or a submitted
// screenshot loaded from the image server.
Item {
    id: cell

    property string imageSource
    property bool remote: false
    signal tapped()

    width: 80
    height: 80

    Rectangle {
        anchors.fill: parent
        color: "#F0F0F0"
        visible: cell.remote
    }
    RemoteImage {
        objectName: "imageView"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        clip: true
        sources: cell.remote ? [cell.imageSource] : []
        visible: cell.remote
    }
    Image {
        anchors.fill: parent
        visible: !cell.remote
        source: cell.remote ? "" : cell.imageSource
        sourceSize: Qt.size(160, 160)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.tapped()
    }
}
