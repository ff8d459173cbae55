import QtQuick

// One wallet row, 65 high: time and info on the left, the amount in red on the right.
Rectangle {
    id: cell

    required property var row

    width: ListView.view ? ListView.view.width : 375
    height: 65
    color: "white"

    Text {
        objectName: "timeLabel"
        x: 10
        y: 5
        width: 200
        height: 20
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: cell.row.timeText || ""
        font.pixelSize: 13
        color: "#858585"
    }
    Text {
        objectName: "infoLabel"
        x: 10
        y: 35
        width: cell.width - countLabel.implicitWidth - 25
        height: 20
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: cell.row.infoText || ""
        font.pixelSize: 15
        color: "black"
    }
    Text {
        id: countLabel
        objectName: "countLabel"
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 35
        height: 20
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        textFormat: Text.PlainText
        text: cell.row.countText || ""
        font.pixelSize: 14
        color: "#FF0000"
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#F0F0F0"
    }
}
