import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Account

// "设置提现账户": the account number and holder's name, shown after the account has loaded.
Item {
    id: screen

    required property SetWithdrawAccountController controller

    Connections {
        target: screen.controller
        function onEditingEnded() { screen.forceActiveFocus() }
        function onFocusNameField() { nameRow.focusField() }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: screen.controller.endEditing()
    }

    Column {
        id: rows
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 15
        visible: screen.controller.rowsShown

        Text {
            x: 15
            height: 30
            verticalAlignment: Text.AlignVCenter
            text: "请填写本人的银行卡信息"
            color: "#858585"
            font.pixelSize: 13
        }
        FormFieldRow {
            id: accountRow
            label: "卡号"
            placeholder: "请输入银行卡号"
            fieldName: "accountField"
            inputHints: Qt.ImhDigitsOnly
            text: screen.controller.accountText
            // A lone blank is refused however it goes in: typed, typed over a selection, pasted.
            accepts: (current, inserted, insertedText) => screen.controller.shouldChangeCharacters(insertedText)
            onEdited: (text) => screen.controller.accountEdited(text)
            onAccepted: screen.controller.accountFieldReturn()
        }
        FormFieldRow {
            id: nameRow
            label: "姓名"
            placeholder: "请输入持卡人姓名"
            fieldName: "nameField"
            text: screen.controller.nameText
            accepts: (current, inserted, insertedText) => screen.controller.shouldChangeCharacters(insertedText)
            onEdited: (text) => screen.controller.nameEdited(text)
            onAccepted: screen.controller.nameFieldReturn()
        }
        Item { width: 1; height: 30 }
        FormButton {
            objectName: "finishBtn"
            x: 15
            width: parent.width - 30
            text: "保存"
            valid: screen.controller.finishEnabled
            onClicked: screen.controller.finishBtnAction()
        }
    }

    MyLoadingView {
        anchors.fill: parent
        loading: screen.controller.loadingView
    }

    FirstUseTip {
        objectName: "setWithdrawAccountTip"
        shown: screen.controller.tipVisible
        image: "qrc:/qt/qml/Kelo/Account/images/sztxzh_tip.svg"
        imageX: 25
        imageY: 161
        imageWidth: 214
        imageHeight: 177
        onDismissed: screen.controller.dismissTipView()
    }
}
