import QtQuick
import Kelo.Frame

// A detail row: a heading (image and title) over a multi-line body. The host fills the heading,
// the body (plain or rich text) and the wrap width, may add a disclosure indicator, and gives the
// row its height (its screen's table measures the body: 57 for one line of 17).
Rectangle {
    id: cell

    property string topItemImage
    property string topItemTitle
    property string declareText
    property bool declareRich: true
    property real declareWidth: width - 20
    property bool disclosure: false

    signal clicked()

    objectName: "jobDetailNomalCell"
    clip: true
    color: tap.pressed && cell.disclosure ? "#F0F0F0" : "#FFFFFF"

    Row {
        id: topItemBtn
        objectName: "topItemBtn"
        x: 10
        y: 8
        height: 18
        spacing: 5
        Image {
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            source: cell.topItemImage.length > 0 ? "../images/" + cell.topItemImage + ".svg" : ""
            sourceSize: Qt.size(32, 32)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: cell.topItemTitle
            color: "#333333"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 14
        }
    }
    Text {
        id: declareLabel
        objectName: "declareLabel"
        x: 10
        y: 32
        width: cell.declareWidth
        wrapMode: Text.Wrap
        // rich bodies are styled runs built in C++ (StyledText), every server value escaped
        textFormat: cell.declareRich ? Text.RichText : Text.PlainText
        text: cell.declareText
        color: "#333333"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    Image {
        visible: cell.disclosure
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        source: "../images/zwxq_jt.svg"
        sourceSize: Qt.size(8, 14)
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 10
        width: parent.width - 10
        height: ViewHelpers.hairline
        color: "#E6E6E6"
    }
    TapHandler {
        id: tap
        onTapped: cell.clicked()
    }
}
