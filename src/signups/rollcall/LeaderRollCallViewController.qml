import QtQuick
import Kelo.Frame
import Kelo.Signups

// The roll call: the six summary rows at the top, the name grid under them down to the apply
// button. The rows take no more than their own height, so no empty band parts them from the grid;
// the grid keeps at least 150 points, and the rows scroll when they need more than the rest.
Item {
    id: screen

    required property LeaderRollCallController controller

    readonly property real rowsSpace: height - 150 - 49

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    Flickable {
        id: table
        objectName: "rollCallTable"
        width: parent.width
        height: rows.height > 0 ? Math.min(rows.height, screen.rowsSpace) : screen.rowsSpace
        contentHeight: rows.height
        clip: true
        Column {
            id: rows
            width: table.width
            Repeater {
                model: screen.controller.rows
                delegate: Rectangle {
                    required property var modelData
                    width: rows.width
                    height: modelData.height
                    color: "#FFFFFF"
                    // Inside its row: as many lines as the row's height holds, centred, the last
                    // one elided (only the address row grows with its text).
                    Text {
                        x: 15
                        width: parent.width - 30
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: modelData.text
                        color: "#858585"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 14
                    }
                    Rectangle { anchors.bottom: parent.bottom; x: 15; width: parent.width - 15; height: ViewHelpers.hairline; color: "#E0E0E0" }
                }
            }
        }
    }
    Rectangle {
        y: table.height
        width: parent.width
        height: parent.height - table.height - 49
        color: "#F0F0F0"
        RollCallNameView {
            anchors.fill: parent
            anchors.topMargin: 1
            nameView: screen.controller.rollNameView
        }
    }
    Rectangle {
        objectName: "applyBtn"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 49
        color: applyTap.pressed ? "#E5660F" : "#FE791E"
        Text {
            anchors.centerIn: parent
            text: "确认点名"
            color: "#FFFFFF"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 17
        }
        TapArea {
            id: applyTap
            onTapped: screen.controller.applyAction()
        }
    }

    MyLoadingView {
        host: table
        loading: screen.controller.loadingView
    }
}
