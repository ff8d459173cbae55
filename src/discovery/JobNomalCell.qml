import QtQuick
import Kelo.Frame

// The job row (80 high) of the home, jobs-tab, search and express lists, the favourites and the
// sign-ups. It lays out what its JobNomalCellData says: the logo (the job-type logo when the
// employer's fails, grey when both fail), the badges "荐" and "精", the name, the pay on the right,
// the grey info line, with a red packet the amount in a red dotted frame turned by -30 degrees,
// and an optional stamp over the middle.
//   delegate: JobNomalCell { onClicked: controller.didSelectRowAtIndex(rowIndex) }
Item {
    id: cell

    required property var row
    required property int rowIndex
    // The row's width is the screen's; the red packet is placed from it.
    property real screenWidth: width
    // Inside a swipe row the row takes the touches itself (a tap handler of the cell's own would
    // keep the swipe from ever starting) and says when it is held down.
    property bool ownTaps: true
    property bool held: false

    signal clicked()

    objectName: "jobNomalCell"
    width: ListView.view ? ListView.view.width : 375
    height: 80

    Rectangle {
        anchors.fill: parent
        color: tap.pressed || cell.held ? "#F0F0F0" : "#FFFFFF"
    }

    // Logo: 60 x 60 at (10, 10), corner radius 5, grey while it loads.
    Rectangle {
        id: logoBox
        objectName: "corpLogoImageView"
        x: 10
        y: 10
        width: 60
        height: 60
        color: "#F0F0F0"
        RemoteImage {
            anchors.fill: parent
            sourceSize: Qt.size(120, 120)
            sources: [cell.row.logoUrl, cell.row.fallbackLogoUrl]
        }
        // The rounded corners, painted in the row's colour over the picture.
        CornerMask {
            anchors.fill: parent
            radius: 5
            color: tap.pressed || cell.held ? "#F0F0F0" : "#FFFFFF"
        }
    }

    // Badges, 18 x 18 at the top, the first 10 right of the logo; "荐" comes before "精".
    Row {
        id: badges
        x: 80
        y: 15
        spacing: 3
        Repeater {
            model: (cell.row.hasRecommendBadge ? ["荐"] : []).concat(cell.row.hasEliteBadge ? ["精"] : [])
            delegate: Rectangle {
                required property string modelData
                objectName: modelData === "精" ? "jobSpecialTypeEliteLabel" : "jobSpecialTypeRecommendLabel"
                width: 18
                height: 18
                radius: 5
                color: modelData === "精" ? "#00BAFF" : "#F96D5F"
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: parent.modelData
                    color: "#FFFFFF"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 13
                }
            }
        }
    }

    Text {
        id: jobInfoLabel
        objectName: "jobInfoLabel"
        x: cell.row.badgeCount > 0 ? badges.x + badges.width + 3 : 80
        y: 15
        height: 20
        width: Math.max(0, cell.row.nameWidthFor(cell.width))
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: cell.row.name
        color: "#000000"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 14
    }

    Text {
        id: salaryLabel
        objectName: "salaryLabel"
        x: cell.width - 15 - width
        y: 15
        height: 20
        width: cell.row.payWidth
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.row.payText
        font.family: ViewHelpers.fontFamily
    }

    Text {
        id: bottomInfoLabel
        objectName: "bottomInfoLabel"
        x: 80
        y: salaryLabel.y + salaryLabel.height + 10
        height: 20
        width: cell.width - 80 - 10
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.row.infoText
        color: "#858585"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 12
    }

    Item {
        id: redPacketLabel
        objectName: "redPacketLabel"
        visible: cell.row.awardType === 1
        x: cell.screenWidth - 50
        y: 30
        width: cell.row.redPacketWidth
        height: 20
        rotation: -30
        Text {
            anchors.centerIn: parent
            // styled runs built in C++ (StyledText), every server value escaped
            textFormat: Text.RichText
            text: cell.row.redPacketText
            font.family: ViewHelpers.fontFamily
        }
        DottedlineBorder {
            anchors.fill: parent
        }
    }

    // A stamp over the row's middle ("已报满", "已结束" on a favourite), when the row has one.
    Image {
        objectName: "statusImageView"
        visible: source != ""
        x: (cell.screenWidth - 75) / 2
        y: 13.5
        width: 75
        height: 53
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(150, 106)
        source: cell.row.stampSource || ""
    }

    Rectangle {
        x: 10
        width: cell.width - 10
        height: ViewHelpers.hairline
        anchors.bottom: parent.bottom
        color: "#DCDCDC"
    }

    TapHandler {
        id: tap
        enabled: cell.ownTaps
        onTapped: cell.clicked()
    }
}
