import QtQuick
import Kelo.Frame

// The strip of sample photos (80 x 80, 10 apart); a tap reports the photo's index.
ListView {
    id: strip

    property var itemArr: []

    signal selected(int index)

    objectName: "taskImagesView"
    orientation: ListView.Horizontal
    spacing: 10
    leftMargin: 10
    rightMargin: 10
    clip: true
    model: itemArr
    delegate: Rectangle {
        required property string modelData
        required property int index
        objectName: "myTaskImageCell"
        width: 80
        height: 80
        color: "#F0F0F0"
        RemoteImage {
            objectName: "taskImageView"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            sourceSize: Qt.size(160, 160)
            sources: [parent.modelData]
        }
        TapHandler { onTapped: strip.selected(parent.index) }
    }
}
