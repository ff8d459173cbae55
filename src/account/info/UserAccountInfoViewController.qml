import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Account

// "个人信息": the avatar row, the nickname edited in place and the row to the password change.
Item {
    id: screen

    required property UserAccountInfoController controller

    Connections {
        target: screen.controller
        function onEditingEnded() { screen.forceActiveFocus() }
        function onNameTextChanged() {
            if (nameField.text !== screen.controller.nameText)
                nameGuard.setText(screen.controller.nameText)
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: screen.controller.endEditing()
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 15

        // Row 0: the avatar.
        Rectangle {
            objectName: "avatarRow"
            width: parent.width
            height: 80
            color: avatarArea.pressed ? "#E5E5E5" : "white"
            Text {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "头像"
                font.pixelSize: 15
                color: "#333333"
            }
            CircleImage {
                objectName: "userAvatarImageView"
                anchors.right: avatarArrow.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                height: 60
                sources: [screen.controller.avatarUrl.toString(), "qrc:/qt/qml/Kelo/Frame/images/user_mjtx.svg"]
            }
            DisclosureArrow {
                id: avatarArrow
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
            }
            MouseArea {
                id: avatarArea
                anchors.fill: parent
                onClicked: screen.controller.didSelectRowAtIndex(0)
            }
            Rectangle {
                x: 15
                anchors.bottom: parent.bottom
                width: parent.width - 15
                height: 1
                color: "#F0F0F0"
            }
        }

        // Row 1: the nickname, edited in place.
        Rectangle {
            width: parent.width
            height: 50
            color: "white"
            Text {
                id: nameCaption
                x: 15
                width: 70
                anchors.verticalCenter: parent.verticalCenter
                text: "昵称"
                font.pixelSize: 15
                color: "#333333"
            }
            TextField {
                id: nameField
                objectName: "nameField"
                anchors.left: nameCaption.right
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                background: Item {}
                leftPadding: 0
                topPadding: 0
                bottomPadding: 0
                horizontalAlignment: TextInput.AlignRight
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: 15
                placeholderText: "请输入昵称"
                onAccepted: screen.controller.nameFieldReturn()
            }
            // A 13th character, a paste past the limit or a replacement in a full field is refused whole.
            LengthGuard {
                id: nameGuard
                target: nameField
                accepts: (current, inserted) => screen.controller.shouldChangeCharacters(current, inserted)
                onEdited: (text) => screen.controller.nameEdited(text)
                Component.onCompleted: setText(screen.controller.nameText)
            }
            Rectangle {
                x: 15
                anchors.bottom: parent.bottom
                width: parent.width - 15
                height: 1
                color: "#F0F0F0"
            }
        }

        // Row 2: the password change.
        Rectangle {
            objectName: "changePassRow"
            width: parent.width
            height: 50
            color: passArea.pressed ? "#E5E5E5" : "white"
            Text {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "修改密码"
                font.pixelSize: 15
                color: "#333333"
            }
            DisclosureArrow {
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
            }
            MouseArea {
                id: passArea
                anchors.fill: parent
                onClicked: screen.controller.didSelectRowAtIndex(2)
            }
        }
    }
}
