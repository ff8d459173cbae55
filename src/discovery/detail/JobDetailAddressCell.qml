import QtQuick
import Kelo.Frame

// The work address (rich text, wrapping at the width less 60) with the map button on the right.
// The host gives the row its height (its screen's table measures the address: 60 for one line of
// 17); the address sits in the middle.
Rectangle {
    id: cell

    property string addressText
    property real addressWidth: width - 60

    signal mapClicked()

    objectName: "jobDetailAddressCell"
    clip: true
    color: "#FFFFFF"

    Text {
        id: addressLabel
        objectName: "addressLabel"
        x: 10
        y: Math.round((cell.height - implicitHeight) / 2)
        width: cell.addressWidth
        wrapMode: Text.Wrap
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.addressText
        color: "#333333"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    Item {
        id: mapBtn
        objectName: "mapBtn"
        width: 44
        height: 44
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        Image {
            anchors.centerIn: parent
            source: "../images/zwxq_dt.svg"
            sourceSize: Qt.size(26, 26)
        }
        TapArea { onTapped: cell.mapClicked() }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 10
        width: parent.width - 10
        height: ViewHelpers.hairline
        color: "#E6E6E6"
    }
}
