import QtQuick
import Kelo.Frame

// The side bar's header for a logged-in student: the avatar, then the name with the sex icon and,
// below, the phone, all in white.
Item {
    id: cell

    // loggedIn, loginName, phone, sexImage, avatarSources
    property var header: ({})
    property real infoWidth: 195

    signal tapped()

    Rectangle {
        id: avatarFrame
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 64
        radius: 32
        color: Qt.rgba(1, 1, 1, 0.15)
        border.color: Qt.rgba(1, 1, 1, 0.6)
        border.width: 2

        CircleImage {
            objectName: "userAvatarImageView"
            anchors.fill: parent
            anchors.margins: 4
            sources: cell.header.avatarSources || []
        }
    }
    Column {
        objectName: "userInfoLabel"
        anchors.left: avatarFrame.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: cell.infoWidth
        spacing: 3
        Row {
            spacing: 0
            Text {
                objectName: "userNameText"
                textFormat: Text.PlainText
                text: (cell.header.loginName || "") + " "
                color: "white"
                font.pixelSize: 14
                elide: Text.ElideRight
                width: Math.min(implicitWidth, cell.infoWidth - 14)
            }
            Image {
                objectName: "sexImage"
                anchors.verticalCenter: parent.verticalCenter
                visible: (cell.header.sexImage || "") !== ""
                width: 12
                height: 12
                sourceSize: Qt.size(24, 24)
                source: cell.header.sexImage || ""
            }
        }
        Text {
            objectName: "userPhoneText"
            textFormat: Text.PlainText
            text: cell.header.phone || ""
            color: "white"
            font.pixelSize: 14
            width: cell.infoWidth
            wrapMode: Text.WrapAnywhere
        }
    }
    TapArea { onTapped: cell.tapped() }
}
