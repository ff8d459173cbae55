import QtQuick
import Kelo.Frame

// The employer's basic facts: the facts text (rich, wrapping at the width less 20) and, when the
// employer has one, its logo at the top right, which the first three lines keep clear of.
Rectangle {
    id: cell

    property string logoUrl
    property string infoText

    objectName: "corpDetailInfoCell"
    color: "#FFFFFF"

    Text {
        objectName: "corpInfoLabel"
        x: 10
        y: 10
        width: cell.width - 20
        wrapMode: Text.Wrap
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.infoText
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    Rectangle {
        objectName: "corpLogoImageView"
        visible: cell.logoUrl.length > 0
        x: cell.width - 10 - 60
        y: 10
        width: 60
        height: 60
        radius: 5
        color: "#F0F0F0"
        clip: true
        RemoteImage {
            anchors.fill: parent
            sourceSize: Qt.size(120, 120)
            sources: [cell.logoUrl]
        }
        // The rounded corners, painted in the colour around the logo over a square picture.
        CornerMask {
            anchors.fill: parent
            radius: 5
            color: "#FFFFFF"
        }
    }
}
