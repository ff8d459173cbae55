import QtQuick
import Kelo.Frame

// A row of my tasks (80 high): logo, name with the reward, the completed count and the status
// in a rounded frame of its colour.
Item {
    id: cell

    property var row: ({})
    property int rowIndex: -1
    // Inside a swipe row the row takes the touches itself (a tap handler of the cell's own would
    // keep the swipe from ever starting) and says when it is held down.
    property bool ownTaps: true
    property bool held: false

    signal clicked()

    objectName: "myTaskCell"
    width: parent ? parent.width : 375
    height: 80

    Rectangle {
        anchors.fill: parent
        color: tap.pressed || cell.held ? "#F0F0F0" : "#FFFFFF"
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
            color: tap.pressed || cell.held ? "#F0F0F0" : "#FFFFFF"
        }
    }
    Text {
        objectName: "taskNameLabel"
        x: 80
        y: 12
        width: status.x - x - 10
        height: 22
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.row.nameText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 14
    }
    Text {
        objectName: "taskDetailLabel"
        x: 80
        y: 48
        width: 160
        height: 15
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.row.detailText
        verticalAlignment: Text.AlignVCenter
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    Rectangle {
        id: status
        objectName: "statusLabel"
        visible: cell.row.statusText !== ""
        width: 60
        height: 24
        x: cell.width - width - 10
        anchors.verticalCenter: parent.verticalCenter
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: cell.row.statusColor
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: cell.row.statusText
            color: cell.row.statusColor
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 13
        }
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
        enabled: cell.ownTaps
        onTapped: cell.clicked()
    }
}
