import QtQuick
import Kelo.Frame
import Kelo.Account

// "邀请好友": the invitation and one button per platform (tags 100 to 103).
Item {
    id: screen

    required property InviteFriendsController controller
    readonly property var platforms: [
        { tag: 100, title: "QQ好友", image: "share_qq.svg" },
        { tag: 101, title: "微信好友", image: "share_wx.svg" },
        { tag: 102, title: "朋友圈", image: "share_pyq.svg" },
        { tag: 103, title: "新浪微博", image: "share_sina.svg" }
    ]

    Rectangle {
        width: parent.width
        height: 300
        color: "white"

        Image {
            id: logo
            anchors.horizontalCenter: parent.horizontalCenter
            y: 30
            width: 72
            height: 72
            source: "qrc:/qt/qml/Kelo/Frame/images/app_logo.svg"
            sourceSize: Qt.size(144, 144)
        }
        Text {
            id: lead
            anchors.top: logo.bottom
            anchors.topMargin: 14
            anchors.horizontalCenter: parent.horizontalCenter
            text: "邀请好友一起来青禾兼职"
            font.pixelSize: 17
            font.bold: true
            color: "#333333"
        }
        Text {
            anchors.top: lead.bottom
            anchors.topMargin: 6
            anchors.horizontalCenter: parent.horizontalCenter
            text: "分享下载链接给好友"
            font.pixelSize: 13
            color: "#858585"
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 22
            Repeater {
                model: screen.platforms
                delegate: Item {
                    required property var modelData
                    objectName: "shareButton" + modelData.tag
                    width: 64
                    height: 80
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 50
                        height: 50
                        source: "qrc:/qt/qml/Kelo/Account/images/" + parent.modelData.image
                        sourceSize: Qt.size(100, 100)
                    }
                    Text {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        text: parent.modelData.title
                        font.pixelSize: 12
                        color: "#333333"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: screen.controller.shareAction(parent.modelData.tag)
                    }
                }
            }
        }
    }
}
