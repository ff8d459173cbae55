import QtQuick
import Kelo.Frame

// The header of an express detail, 150 high: the type's picture in the top 90 points, the
// name (orange, 15) at 100 with the info line under it, the pay at 110 right-aligned.
Rectangle {
    id: cell

    // {name, salary, bottomInfo, bgSources, type} of BaoSongDetailInfoCell.
    property var header: ({})

    objectName: "baoSongDetailInfoCell"
    height: 150
    color: "#FFFFFF"

    Rectangle {
        width: parent.width
        height: 90
        color: "#F0F0F0"
        clip: true
        // Whole at any width: the picture carries its own text, which a crop to fill a wide
        // window would cut.
        RemoteImage {
            objectName: "bgImageView"
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            sources: cell.header.bgSources || []
        }
    }
    Text {
        objectName: "jobInfoLabel"
        x: 10
        y: 100
        width: Math.max(0, cell.width - 25 - salaryLabel.implicitWidth - 10)
        height: 20
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: cell.header.name || ""
        color: "#FE791E"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 15
    }
    Text {
        id: salaryLabel
        objectName: "salaryLabel"
        anchors.right: parent.right
        anchors.rightMargin: 15
        y: 110
        height: 20
        horizontalAlignment: Text.AlignRight
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.header.salary || ""
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 15
    }
    Text {
        objectName: "bottomInfoLabel"
        x: 10
        y: 125
        width: cell.width - 20
        height: 20
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.header.bottomInfo || ""
        color: "#858585"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 12
    }
}
