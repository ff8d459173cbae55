import QtQuick
import Kelo.Frame

// The Mine tab's header for a guest: the band with the placeholder avatar and the login button.
Item {
    id: cell

    signal loginTapped()

    Image {
        anchors.fill: parent
        source: "qrc:/qt/qml/Kelo/Frame/images/top_bg.svg"
        sourceSize: Qt.size(750, 240)
        fillMode: Image.Stretch
    }
    Rectangle {
        id: avatar
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 70
        height: 70
        radius: 35
        color: Qt.rgba(1, 1, 1, 0.25)
        border.color: "white"
        border.width: 2
        Image {
            anchors.fill: parent
            anchors.margins: 5
            sourceSize: Qt.size(128, 128)
            source: "qrc:/qt/qml/Kelo/Frame/images/user_mjtx.svg"
        }
    }
    Rectangle {
        id: loginBtn
        objectName: "loginBtn"
        anchors.left: avatar.right
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 110
        height: 34
        radius: 17
        color: "transparent"
        border.color: "white"
        border.width: 1
        Text {
            anchors.centerIn: parent
            text: "登录 / 注册"
            color: "white"
            font.pixelSize: 15
        }
        TapArea { onTapped: cell.loginTapped() }
    }
}
