import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Account

// "申请提现": the balance, the account it goes to and the amount.
Item {
    id: screen

    required property ApplyWithdrawController controller

    property Component navigationBarRightItem: Component {
        Text {
            objectName: "setAccountButton"
            visible: screen.controller.setAccountButtonShown
            width: 80
            height: 30
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: "设置账户"
            color: "#FE791E"
            font.pixelSize: 15
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.jumpToSetWithdrawCount()
            }
        }
    }

    Connections {
        target: screen.controller
        function onEditingEnded() { screen.forceActiveFocus() }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: screen.controller.endEditing()
    }

    Column {
        objectName: "withdrawRows"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 15
        visible: screen.controller.rowsShown

        Rectangle {
            width: parent.width
            height: 50
            color: "white"
            Text {
                objectName: "balanceLabel"
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                // markup of our own around a number formatted in C++
                textFormat: Text.RichText
                font.pixelSize: 15
                text: screen.controller.balanceKnown
                      ? "<font color='#858585'>账户余额：</font><font color='#FE791E'>"
                        + screen.controller.balanceAmountText + "</font><font color='#858585'>元</font>"
                      : "<font color='#858585'>账户余额：</font>"
            }
        }
        Item { width: 1; height: 10 }
        Rectangle {
            width: parent.width
            height: 50
            color: "white"
            Text {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "提现账户"
                font.pixelSize: 15
                color: "#333333"
            }
            Text {
                objectName: "accoutLabel"
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: screen.controller.accountText
                font.pixelSize: 15
                color: "#333333"
            }
            Rectangle {
                x: 15
                anchors.bottom: parent.bottom
                width: parent.width - 15
                height: 1
                color: "#F0F0F0"
            }
        }
        Rectangle {
            width: parent.width
            height: 50
            color: "white"
            Text {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "持卡人"
                font.pixelSize: 15
                color: "#333333"
            }
            Text {
                objectName: "nameLabel"
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: screen.controller.nameText
                font.pixelSize: 15
                color: "#333333"
            }
        }
        Item { width: 1; height: 10 }
        Rectangle {
            width: parent.width
            height: 50
            color: "white"
            Text {
                id: amountCaption
                x: 15
                width: 70
                anchors.verticalCenter: parent.verticalCenter
                text: "提现金额"
                font.pixelSize: 15
                color: "#333333"
            }
            TextField {
                id: amountField
                objectName: "amountTextField"
                property string acceptedText: ""
                anchors.left: amountCaption.right
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                background: Item {}
                leftPadding: 0
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: 15
                placeholderText: "请输入提现金额"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onTextEdited: {
                    // Only digits, one "." and two decimals get in.
                    if (!screen.controller.isAcceptableAmountWhileTyping(text)) {
                        text = acceptedText
                        return
                    }
                    acceptedText = text
                    screen.controller.amountEdited(text)
                }
            }
        }
        Item { width: 1; height: 30 }
        FormButton {
            objectName: "withdrawBtn"
            x: 15
            width: parent.width - 30
            text: "申请提现"
            valid: screen.controller.withdrawEnabled
            onClicked: screen.controller.withdrawAction()
        }
    }

    MyLoadingView {
        anchors.fill: parent
        loading: screen.controller.loadingView
    }

    FirstUseTip {
        objectName: "applyWithdrawTip"
        shown: screen.controller.tipVisible
        image: "qrc:/qt/qml/Kelo/Account/images/sqtx_tip.svg"
        imageX: 45
        imageY: 154
        imageWidth: 214
        imageHeight: 176
        onDismissed: screen.controller.dismissTipView()
    }
}
