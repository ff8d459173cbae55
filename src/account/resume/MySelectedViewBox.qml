import QtQuick
import Kelo.Frame
import Kelo.Account

// One pick from a list: the title over rows of 40, each row with a round mark, filled orange on the
// chosen row and hollow on the others.
Item {
    id: area
    required property var popup

    Rectangle {
        objectName: "selectedListBox"
        x: (area.width - width) / 2
        y: (area.height - height) / 2
        width: 250
        // 40 a row plus the title's 40; a list longer than the window scrolls inside.
        height: Math.min(40 + area.popup.items.length * 40, area.height)
        radius: 5
        clip: true
        color: "white"
        MouseArea { anchors.fill: parent }

        Text {
            objectName: "selectedListTitle"
            width: 250; height: 40
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            font.pixelSize: 15; color: "#858585"
            textFormat: Text.PlainText
            text: area.popup.title
        }
        Rectangle { y: 39; width: 250; height: 1; color: "#F0F0F0" }
        ListView {
            y: 40
            width: parent.width; height: parent.height - 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: area.popup.items
            delegate: Item {
                id: itemRow
                required property var modelData
                required property int index
                readonly property bool current: index === area.popup.selectedIndex
                objectName: "selectedItem" + index
                width: ListView.view.width; height: 40
                Text {
                    x: 15; width: parent.width - 50; height: 40
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: "black"
                    textFormat: Text.PlainText
                    text: itemRow.modelData.name
                }
                Rectangle {
                    objectName: "selectedMark" + itemRow.index
                    anchors.right: parent.right; anchors.rightMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10; height: 10; radius: 5
                    color: itemRow.current ? "#FE791E" : "white"
                    border.width: itemRow.current ? 0 : ViewHelpers.hairline
                    border.color: "#858585"
                }
                Rectangle { y: 39; width: parent.width; height: 1; color: "#F0F0F0" }
                MouseArea { anchors.fill: parent; onClicked: area.popup.selectItem(itemRow.index) }
            }
        }
    }
}
