import QtQuick
import Kelo.Frame

// One card of the job strip, 100 x 120: the image (employer or job-type logo), the job's name and
// its pay.
Item {
    id: cell

    required property var modelData
    required property int index

    signal clicked()

    objectName: "jobListScrollViewCell"
    width: 100
    height: 120

    Rectangle {
        anchors.fill: parent
        color: tap.pressed ? "#F0F0F0" : "#FFFFFF"
        border.color: "#F0F0F0"
        border.width: 1
        radius: 4
    }
    Rectangle {
        objectName: "jobTypeImageView"
        x: 20
        y: 8
        width: 60
        height: 60
        radius: 5
        color: "#F0F0F0"
        clip: true
        RemoteImage {
            id: image
            objectName: "jobTypeImage"
            anchors.fill: parent
            sourceSize: Qt.size(120, 120)
            sources: cell.modelData.sources || []
        }
        // The rounded corners, painted in the colour around the logo over a square picture.
        CornerMask {
            anchors.fill: parent
            radius: 5
            color: tap.pressed ? "#F0F0F0" : "#FFFFFF"
        }
    }
    Text {
        objectName: "jobNameLabel"
        x: 5
        y: 74
        width: 90
        height: 18
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: cell.modelData.name || ""
        color: "#333333"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    Text {
        objectName: "salaryLabel"
        x: 5
        y: 95
        width: 90
        height: 18
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: cell.modelData.salary || ""
        color: "#F96D5F"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    TapHandler {
        id: tap
        onTapped: cell.clicked()
    }
}
