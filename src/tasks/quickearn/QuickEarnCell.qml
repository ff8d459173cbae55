import QtQuick
import Kelo.Frame

// A row of the task list (80 high): logo 60 x 60, name with the hot mark, the completed count,
// the reward on the right and, for a task that ends, its end time under the count.
Item {
    id: cell

    required property var row
    required property int rowIndex

    signal clicked()

    objectName: "quickEarnCell"
    width: ListView.view ? ListView.view.width : 375
    height: 80

    Rectangle {
        anchors.fill: parent
        color: tap.pressed ? "#F0F0F0" : "#FFFFFF"
    }
    Rectangle {
        objectName: "typeImageView"
        x: 10
        y: 10
        width: 60
        height: 60
        radius: 5
        color: "#F0F0F0"
        clip: true
        RemoteImage {
            anchors.fill: parent
            sourceSize: Qt.size(120, 120)
            sources: [cell.row.logoUrl]
        }
        // The rounded corners, painted in the colour around the logo over a square picture.
        CornerMask {
            anchors.fill: parent
            radius: 5
            color: tap.pressed ? "#F0F0F0" : "#FFFFFF"
        }
    }
    Text {
        objectName: "taskNameLabel"
        x: 80
        y: 15
        width: cell.width - 90
        height: 15
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.row.nameText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 15
    }
    Text {
        id: doCount
        objectName: "doCountLabel"
        x: 80
        y: cell.row.doCountTop
        width: 120
        height: 15
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.row.doCountText
        verticalAlignment: Text.AlignVCenter
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    Text {
        objectName: "salaryLabel"
        x: doCount.x + doCount.width + 5
        width: cell.width - x - 10
        height: 15
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.row.salaryText
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 18
    }
    Text {
        objectName: "endTimeLabel"
        visible: cell.row.type === 1
        x: 80
        y: doCount.y + 15 + 5
        width: 200
        height: 15
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.row.endTimeText
        verticalAlignment: Text.AlignVCenter
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 10
        width: parent.width - 10
        height: ViewHelpers.hairline
        color: "#F0F0F0"
    }
    TapHandler {
        id: tap
        onTapped: cell.clicked()
    }
}
