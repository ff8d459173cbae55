import QtQuick
import Kelo.Frame
import Kelo.Account

// Step 1 of registration and of password reset: the phone number and the button that asks for a code.
Item {
    id: form

    required property SmsPhoneStepController controller

    Connections {
        target: form.controller
        function onEditingEnded() { form.forceActiveFocus() }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: form.controller.endEditing()
    }
    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 15
        Text {
            x: 15
            height: 30
            verticalAlignment: Text.AlignVCenter
            text: "请输入您的手机号，我们将发送短信验证码"
            color: "#858585"
            font.pixelSize: 13
        }
        FormFieldRow {
            label: "手机号"
            placeholder: "请输入手机号"
            fieldName: "phoneField"
            inputHints: Qt.ImhDialableCharactersOnly
            text: form.controller.phoneText
            onEdited: (text) => form.controller.phoneEdited(text)
        }
        Item { width: 1; height: 30 }
        FormButton {
            objectName: "nextBtn"
            x: 15
            width: parent.width - 30
            text: "获取验证码"
            valid: form.controller.nextEnabled
            onClicked: form.controller.nextStepAction()
        }
    }
}
