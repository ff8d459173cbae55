import QtQuick
import Kelo.Frame

// The tag cell shared by the search clouds, the résumé's job-type grid and the roll-call name grid:
// one label in a box with corner radius 5. The host sets the label's text and colours through
// titleLabel and the box's colour and border itself:
//   JobTypeCell { titleLabel.text: modelData.name; color: "#00BAFF"; titleLabel.color: "white" }
Rectangle {
    id: cell

    property alias titleLabel: label

    signal clicked()

    objectName: "jobTypeCell"
    implicitWidth: label.implicitWidth + 20
    implicitHeight: 35
    radius: 5
    clip: true
    color: "#FFFFFF"
    border.width: 0

    Text {
        id: label
        objectName: "titleLabel"
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: "#000000"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 14
    }

    TapArea {
        onTapped: cell.clicked()
    }
}
