import QtQuick
import Kelo.Frame
import Kelo.Account

// Step 2 of registration and of password reset: the SMS code, the resend button with its count-down
// and the button that checks the code.
Item {
    id: form

    required property SmsCodeStepController controller
    readonly property SmsCountdown countdown: controller.countdown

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
            textFormat: Text.PlainText
            text: "验证码已发送至 " + form.controller.phone
            color: "#858585"
            font.pixelSize: 13
        }
        FormFieldRow {
            label: "验证码"
            placeholder: "请输入6位验证码"
            fieldName: "identityCodeField"
            inputHints: Qt.ImhDigitsOnly
            text: form.controller.codeText
            rightWidth: 96
            onEdited: (text) => form.controller.codeEdited(text)
            rightComponent: Component { Rectangle {
                objectName: "getIdentityCodeBtn"
                readonly property string title: form.countdown.title
                readonly property bool touchable: form.countdown.touchable
                width: 96
                height: 32
                radius: 4
                color: "white"
                border.width: 1
                border.color: form.countdown.color
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: form.countdown.title
                    color: form.countdown.color
                    font.pixelSize: 14
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: form.countdown.touchable
                    onClicked: form.controller.getIdentityCodeAction()
                }
            } }
        }
        Item { width: 1; height: 30 }
        FormButton {
            objectName: "nextBtn"
            x: 15
            width: parent.width - 30
            text: "下一步"
            valid: form.controller.nextEnabled
            onClicked: form.controller.nextStepAction()
        }
    }
}
