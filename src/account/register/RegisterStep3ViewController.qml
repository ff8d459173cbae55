import QtQuick
import Kelo.Frame
import Kelo.Account

// Registration step 3: the password twice and an optional recommend code.
Item {
    id: screen

    required property RegisterStep3Controller controller

    Connections {
        target: screen.controller
        function onEditingEnded() { screen.forceActiveFocus() }
        function onFocusRePassField() { rePass.focusField() }
        function onFocusRecommendCodeField() { recommend.focusField() }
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
        FormFieldRow {
            label: "密码"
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
            placeholder: "请再次输入密码"
            fieldName: "rePassField"
            secret: true
            inputHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            text: screen.controller.rePassText
            onEdited: (text) => screen.controller.rePassEdited(text)
            onAccepted: screen.controller.rePassFieldReturn()
        }
        FormFieldRow {
            id: recommend
            label: "推荐码"
            placeholder: "选填"
            fieldName: "recommendCodeField"
            inputHints: Qt.ImhNoPredictiveText
            text: screen.controller.recommendCodeText
            onEdited: (text) => screen.controller.recommendCodeEdited(text)
            onAccepted: screen.controller.recommendCodeFieldReturn()
        }
        Item { width: 1; height: 30 }
        FormButton {
            objectName: "nextBtn"
            x: 15
            width: parent.width - 30
            text: "注册"
            valid: screen.controller.nextEnabled
            onClicked: screen.controller.nextAction()
        }
        Text {
            x: 15
            width: parent.width - 30
            topPadding: 12
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "注册账号 " + screen.controller.phone + "，注册后将自动登录"
            color: "#858585"
            font.pixelSize: 13
        }
    }
}
