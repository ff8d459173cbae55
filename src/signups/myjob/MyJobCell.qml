import QtQuick
import Kelo.Frame

// One sign-up card (110 high, corner radius 5, 10 apart): the sign-up time and the status in its
// colour on the top line, a grey line, the logo with the badges and the job name, the info line
// of pay, area and dates, and on express rows with a red packet the slanted ribbon at the top
// right. Everything comes from the row's MyJobCellData (rows are recycled).
Item {
    id: cell

    required property var row
    required property int rowIndex

    signal clicked()

    objectName: "myJobCell"
    width: ListView.view ? ListView.view.width : 355
    height: 110 + (rowIndex > 0 ? 10 : 0)

    Rectangle {
        id: card
        objectName: "myJobCard"
        y: cell.rowIndex > 0 ? 10 : 0
        width: cell.width
        height: 110
        radius: 5
        clip: true
        color: tap.pressed ? "#F0F0F0" : "#FFFFFF"

        Text {
            objectName: "reportTimeLabel"
            x: 10
            height: 30
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: cell.row.reportTimeText
            color: "#858585"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 13
        }
        Text {
            objectName: "statusLabel"
            anchors.right: parent.right
            anchors.rightMargin: 10
            height: 30
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            textFormat: Text.PlainText
            text: cell.row.statusText
            color: cell.row.statusColor
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 13
        }
        Rectangle {
            x: 8
            y: 30
            width: parent.width - 16
            height: 1
            color: "#F0F0F0"
        }

        Rectangle {
            objectName: "corpLogoImageView"
            x: 10
            y: 40
            width: 60
            height: 60
            radius: 5
            clip: true
            color: "#F0F0F0"
            RemoteImage {
                anchors.fill: parent
                sourceSize: Qt.size(120, 120)
                sources: [cell.row.logoUrl, cell.row.fallbackLogoUrl]
            }
            // The rounded corners, painted in the colour around the logo over a square picture.
            CornerMask {
                anchors.fill: parent
                radius: 5
                color: tap.pressed ? "#F0F0F0" : "#FFFFFF"
            }
        }

        Row {
            id: badges
            x: 80
            y: 45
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
            objectName: "jobInfoLabel"
            x: badges.width > 0 ? badges.x + badges.width + 3 : 80
            y: 45
            height: 20
            width: Math.max(0, parent.width - x - 10)
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: cell.row.name
            color: "#000000"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 14
        }

        Text {
            objectName: "bottomInfoLabel"
            x: 80
            y: 75
            height: 20
            width: parent.width - 90
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            // styled runs built in C++ (StyledText), every server value escaped
            textFormat: Text.RichText
            text: cell.row.infoText
            color: "#858585"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 11
        }

        Item {
            objectName: "redPacketLabel"
            visible: cell.row.awardType === 1
            x: card.width - 40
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

        TapHandler {
            id: tap
            onTapped: cell.clicked()
        }
    }
}
