import QtQuick
import Kelo.Frame
import Kelo.Account

// Password reset step 3: the new password twice.
Item {
    id: screen

    required property ForgetPassStep3Controller controller

    Connections {
        target: screen.controller
        function onEditingEnded() { screen.forceActiveFocus() }
        function onFocusRePassField() { rePass.focusField() }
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
        Text {
            x: 15
            height: 30
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: "为 " + screen.controller.phone + " 设置新密码"
            color: "#858585"
            font.pixelSize: 13
        }
        FormFieldRow {
            label: "新密码"
            placeholder: "6-20位密码"
            fieldName: "passField"
            secret: true
            inputHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            text: screen.controller.passText
            onEdited: (text) => screen.controller.passEdited(text)
            onAccepted: screen.controller.passFieldReturn()
        }
        FormFieldRow {
            id: rePass
            label: "确认密码"
            placeholder: "请再次输入新密码"
            fieldName: "rePassField"
            secret: true
            inputHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            text: screen.controller.rePassText
            onEdited: (text) => screen.controller.rePassEdited(text)
            onAccepted: screen.controller.rePassFieldReturn()
        }
        Item { width: 1; height: 30 }
        FormButton {
            objectName: "nextBtn"
            x: 15
            width: parent.width - 30
            text: "提交"
            valid: screen.controller.nextEnabled
            onClicked: screen.controller.nextAction()
        }
    }
}
