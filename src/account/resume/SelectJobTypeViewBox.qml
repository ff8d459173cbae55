import QtQuick
import Kelo.Account
import Kelo.Discovery

// Several job types in a grid of tag cells; the chosen ones blue. "确认" hands them over.
Item {
    id: area
    required property var popup

    Rectangle {
        objectName: "jobTypeBox"
        anchors.centerIn: parent
        width: 300
        height: Math.min(40 + grid.contentHeight + 60, area.height)
        radius: 5
        color: "white"
        MouseArea { anchors.fill: parent }

        Text {
            width: parent.width; height: 40
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            font.pixelSize: 15; color: "#858585"
            textFormat: Text.PlainText
            text: area.popup.title
        }
        GridView {
            id: grid
            x: 10; y: 40
            width: parent.width - 20; height: parent.height - 100
            clip: true
            cellWidth: width / 3; cellHeight: 45
            model: area.popup.items
            delegate: Item {
                required property var modelData
                required property int index
                readonly property bool chosen: area.popup.selectedIds.indexOf(String(modelData.id)) >= 0
                width: grid.cellWidth; height: grid.cellHeight
                JobTypeCell {
                    anchors.fill: parent; anchors.margins: 5
                    titleLabel.text: parent.modelData.name
                    color: parent.chosen ? "#00BAFF" : "white"
                    border.width: 1
                    border.color: parent.chosen ? "#00BAFF" : "#DDDDDD"
                    titleLabel.color: parent.chosen ? "white" : "#333333"
                    MouseArea { anchors.fill: parent; onClicked: area.popup.toggleItem(parent.parent.index) }
                }
            }
        }
        Rectangle {
            objectName: "confirmButton"
            x: (parent.width - 150) / 2; y: parent.height - 50
            width: 150; height: 40; radius: 5
            color: "#FE791E"
            Text { anchors.centerIn: parent; color: "white"; font.pixelSize: 15; text: "确认" }
            MouseArea { anchors.fill: parent; onClicked: area.popup.confirmBtnAction() }
        }
    }
}
