import QtQuick
import Kelo.Frame

// A titled section head of the task detail: grey 40 high, a white band from y 5 with the icon and
// the title in grey; without a title a plain grey strip 5 high.
Rectangle {
    id: header

    property string title
    property string icon

    width: parent ? parent.width : 375
    height: title === "" ? 5 : 40
    color: "#F0F0F0"

    Rectangle {
        visible: header.title !== ""
        y: 5
        width: parent.width
        height: 34.5
        color: "#FFFFFF"
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            spacing: 0
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                source: header.icon === "" ? "" : "../images/" + header.icon + ".svg"
            }
            Text {
                textFormat: Text.PlainText
                text: header.title
                color: "#858585"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 14
            }
        }
    }
}
