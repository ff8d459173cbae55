import QtQuick
import Kelo.Frame
import Kelo.Discovery

// The three shortcuts under the banner: white buttons a third of the row wide and 80 high, each
// its image centred 10 from the top and its title 5 below it.
Row {
    id: root

    required property HomeTopCellModel topCell

    objectName: "topCell"
    height: 80

    // The shortcut's picture and title items, for what points at them.
    function iconAt(index) { return buttons.itemAt(index) ? buttons.itemAt(index).iconItem : null }
    function titleAt(index) { return buttons.itemAt(index) ? buttons.itemAt(index).titleItem : null }

    Repeater {
        id: buttons
        model: root.topCell.btnArr
        delegate: Rectangle {
            id: button
            required property var modelData
            required property int index
            readonly property Item iconItem: icon
            readonly property Item titleItem: title
            objectName: "topCellButton" + index
            width: root.width / 3
            height: 80
            color: press.pressed ? "#F5F5F5" : "#FFFFFF"
            Image {
                id: icon
                objectName: "topCellIcon" + button.index
                anchors.horizontalCenter: parent.horizontalCenter
                y: 10
                source: "images/" + button.modelData.image + ".svg"
            }
            Text {
                id: title
                objectName: "topCellTitle" + button.index
                anchors.horizontalCenter: parent.horizontalCenter
                y: icon.y + icon.height + 5
                height: 20
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: button.modelData.title
                color: "#333333"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 13
            }
            TapArea {
                id: press
                onTapped: root.topCell.topBtnAction(button.index)
            }
        }
    }
}
