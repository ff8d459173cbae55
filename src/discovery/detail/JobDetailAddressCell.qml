import QtQuick
import Kelo.Frame

// The work address (rich text, wrapping at the width less 60) with the map button on the right.
Rectangle {
    id: cell

    property string addressText
    property real addressWidth: width - 60

    signal mapClicked()

    objectName: "jobDetailAddressCell"
    height: Math.max(60, addressLabel.y + addressLabel.implicitHeight + 12)
    color: "#FFFFFF"

    Text {
        id: addressLabel
        objectName: "addressLabel"
        x: 10
        y: 12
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
        TapHandler { onTapped: cell.mapClicked() }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 10
        width: parent.width - 10
        height: 0.5
        color: "#E6E6E6"
    }
}
