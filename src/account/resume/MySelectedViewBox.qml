import QtQuick
import Kelo.Account

// One pick from a list: the title over rows of 40; the current item in blue with a tick.
Item {
    id: area
    required property var popup

    Rectangle {
        objectName: "selectedListBox"
        anchors.centerIn: parent
        width: 250
        height: Math.min(40 + area.popup.items.length * 40, area.height)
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
        ListView {
            y: 40
            width: parent.width; height: parent.height - 40
            clip: true
            model: area.popup.items
            delegate: Rectangle {
                required property var modelData
                required property int index
                readonly property bool current: index === area.popup.selectedIndex
                objectName: "selectedItem" + index
                width: ListView.view.width; height: 40
                color: itemArea.pressed ? "#E5E5E5" : "white"
                Rectangle { width: parent.width; height: 1; color: "#F0F0F0" }
                Text {
                    anchors.centerIn: parent
                    font.pixelSize: 15
                    color: parent.current ? "#00BAFF" : "#333333"
                    textFormat: Text.PlainText
                    text: parent.modelData.name
                }
                Image {
                    visible: parent.current
                    anchors.right: parent.right; anchors.rightMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18; height: 18
                    source: "qrc:/qt/qml/Kelo/Account/images/wdjz_gou.svg"
                }
                MouseArea { id: itemArea; anchors.fill: parent; onClicked: area.popup.selectItem(parent.index) }
            }
        }
    }
}
