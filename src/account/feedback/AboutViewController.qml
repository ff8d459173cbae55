import QtQuick
import Kelo.Frame
import Kelo.Account

// "关于": the logo and version, the about page, the service line and, for a student, the logout.
Item {
    id: screen

    required property AboutController controller

    Column {
        anchors.left: parent.left
        anchors.right: parent.right

        Item {
            width: parent.width
            height: 170
            Image {
                id: logo
                anchors.horizontalCenter: parent.horizontalCenter
                y: 30
                width: 80
                height: 80
                source: "qrc:/qt/qml/Kelo/Frame/images/app_logo.svg"
                sourceSize: Qt.size(160, 160)
            }
            Text {
                objectName: "versionLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: logo.bottom
                anchors.topMargin: 12
                textFormat: Text.PlainText
                text: "青禾兼职 v" + screen.controller.versionText
                color: "#858585"
                font.pixelSize: 14
            }
        }

        Rectangle {
            objectName: "aboutRow"
            width: parent.width
            height: 50
            color: aboutArea.pressed ? "#E5E5E5" : "white"
            Text {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "关于青禾"
                font.pixelSize: 15
                color: "#333333"
            }
            DisclosureArrow {
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
            }
            MouseArea {
                id: aboutArea
                anchors.fill: parent
                onClicked: screen.controller.didSelectRow(0, 0)
            }
            Rectangle {
                x: 15
                anchors.bottom: parent.bottom
                width: parent.width - 15
                height: 1
                color: "#F0F0F0"
            }
        }
        Rectangle {
            width: parent.width
            height: 50
            color: "white"
            Text {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "客服热线"
                font.pixelSize: 15
                color: "#333333"
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "工作日 9:00-18:00"
                font.pixelSize: 14
                color: "#858585"
            }
        }

        Item { width: 1; height: 10; visible: screen.controller.hasLogoutSection }

        Rectangle {
            objectName: "logoutRow"
            visible: screen.controller.hasLogoutSection
            width: parent.width
            height: 50
            color: logoutArea.pressed ? "#E5E5E5" : "white"
            Text {
                anchors.centerIn: parent
                text: "退出登录"
                font.pixelSize: 16
                color: "#FF0000"
            }
            MouseArea {
                id: logoutArea
                anchors.fill: parent
                onClicked: screen.controller.didSelectRow(1, 0)
            }
        }
    }
}
