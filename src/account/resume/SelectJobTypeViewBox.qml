import QtQuick
import Kelo.Frame
import Kelo.Account
import Kelo.Discovery

// Several job types in a grid of tag cells; the chosen ones blue. "确认" hands them over.
// The grid flows three 80 x 30 cells to a line inside 10-point insets, 15 apart each way.
Item {
    id: area
    required property var popup

    readonly property int itemCount: area.popup.items.length
    readonly property int lines: Math.ceil(itemCount / 3)
    // The flow's own height: the top inset, the lines and the spacing between them.
    readonly property real flowHeight: 10 + (lines > 0 ? lines * 30 + (lines - 1) * 15 : 0)

    Rectangle {
        objectName: "jobTypeBox"
        x: (area.width - width) / 2
        y: (area.height - height) / 2
        width: 290
        // The grid (its flow and 20 more), the title's 40 and the button's 60; a grid taller than
        // the window scrolls inside.
        height: Math.min(area.flowHeight + 120, area.height)
        radius: 5
        color: "white"
        MouseArea { anchors.fill: parent }

        Text {
            width: 290; height: 40
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            font.pixelSize: 15; color: "#858585"
            textFormat: Text.PlainText
            text: area.popup.title
        }
        Rectangle { y: 39; width: 290; height: 1; color: "#F0F0F0" }
        GridView {
            id: grid
            objectName: "jobTypeGrid"
            y: 40
            width: 290; height: parent.height - 100
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cellWidth: 95; cellHeight: 45
            model: area.popup.items
            delegate: Item {
                id: slot
                required property var modelData
                required property int index
                readonly property bool chosen: area.popup.selectedIds.indexOf(String(modelData.id)) >= 0
                width: 95; height: 45
                JobTypeCell {
                    objectName: "jobTypeItem" + slot.index
                    x: 10; y: 10; width: 80; height: 30
                    titleLabel.text: slot.modelData.name
                    color: slot.chosen ? "#00BAFF" : "white"
                    border.width: ViewHelpers.hairline
                    border.color: "#C8C8C8"
                    titleLabel.color: slot.chosen ? "white" : "black"
                    onClicked: area.popup.toggleItem(slot.index)
                }
            }
        }
        Rectangle {
            objectName: "confirmButton"
            x: (parent.width - 150) / 2; y: grid.y + grid.height + 10
            width: 150; height: 35; radius: 5
            color: "#FE791E"
            Text { anchors.centerIn: parent; color: "white"; font.pixelSize: 15; text: "确认" }
            MouseArea { anchors.fill: parent; onClicked: area.popup.confirmBtnAction() }
        }
    }
}
