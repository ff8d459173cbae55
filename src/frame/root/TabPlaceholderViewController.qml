import QtQuick
import Kelo.Frame

// A tab whose screen is not here yet: a bar with the side-menu button and the tab's title over an
// empty page.
Item {
    id: screen

    required property TabPlaceholderController controller

    Rectangle {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 44
        color: "white"

        Item {
            objectName: "sideMenuButton"
            width: 44
            height: 44
            Column {
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: 3
                    Rectangle { width: 20; height: 2; radius: 1; color: "#333333" }
                }
            }
            TapArea { onTapped: screen.controller.extendKQSideMenu() }
        }
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: screen.controller.title
            font.pixelSize: 18
            font.bold: true
            color: "black"
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: "#DCDCDC"
        }
    }
    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: screen.controller.title
        font.pixelSize: 15
        color: "#858585"
    }
}
