import QtQuick
import Kelo.Frame

// The side bar's header for a guest: the placeholder avatar as the login button.
Item {
    id: cell

    signal loginTapped()

    Item {
        id: userAvatarBtn
        objectName: "userAvatarBtn"
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 64
        Rectangle {
            anchors.fill: parent
            radius: 32
            color: Qt.rgba(1, 1, 1, 0.15)
            border.color: Qt.rgba(1, 1, 1, 0.6)
            border.width: 2
        }
        Image {
            anchors.fill: parent
            anchors.margins: 4
            sourceSize: Qt.size(128, 128)
            source: "qrc:/qt/qml/Kelo/Frame/images/user_mjtx.svg"
        }
        TapArea { onTapped: cell.loginTapped() }
    }
    Column {
        anchors.left: userAvatarBtn.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            text: "登录 / 注册"
            color: "white"
            font.pixelSize: 15
            TapArea { onTapped: cell.loginTapped() }
        }
        Text {
            text: "登录后查看钱包和报名"
            color: Qt.rgba(240 / 255, 240 / 255, 240 / 255, 0.6)
            font.pixelSize: 12
        }
    }
}
