import QtQuick
import Kelo.Frame
import Kelo.Account

// "账户余额": the balance and the withdraw button on the accent header, the two tabs with their
// underline, and the one paged list under them (from y 161).
Item {
    id: screen

    required property AccoutBalanceController controller

    property Component navigationBarRightItem: Component {
        Item {
            objectName: "settingsButton"
            width: 30
            height: 30
            Image {
                anchors.centerIn: parent
                width: 17
                height: 17
                source: "qrc:/qt/qml/Kelo/Account/images/zhye_sz.svg"
                sourceSize: Qt.size(34, 34)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.jumpToSetWithdrawAccount()
            }
        }
    }

    Rectangle {
        id: header
        width: parent.width
        height: 110
        color: "#FE791E"
        Text {
            objectName: "balanceBtn"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 18
            // markup of our own around a number formatted in C++
            textFormat: Text.RichText
            color: "white"
            text: screen.controller.balanceKnown
                  ? "<span style='font-size:25px'>" + screen.controller.balanceAmountText
                    + "</span><span style='font-size:12px'>(元)</span>"
                  : "<span style='font-size:25px'>--</span>"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 52
            text: "账户余额"
            color: "white"
            opacity: 0.85
            font.pixelSize: 12
        }
        Rectangle {
            objectName: "withdrawButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 74
            width: 90
            height: 26
            radius: 13
            color: "transparent"
            border.color: "white"
            border.width: 1
            Text {
                anchors.centerIn: parent
                text: "申请提现"
                color: "white"
                font.pixelSize: 13
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.applyWithdrawAction()
            }
        }
    }

    Rectangle {
        id: tabs
        y: 115
        width: parent.width
        height: 45
        color: "white"
        Repeater {
            model: [{ tag: 100, title: "收入明细" }, { tag: 101, title: "支出明细" }]
            delegate: Item {
                required property var modelData
                required property int index
                objectName: "tab" + modelData.tag
                x: index * tabs.width / 2
                width: tabs.width / 2
                height: tabs.height
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: parent.modelData.title
                    font.pixelSize: 15
                    color: screen.controller.selectedTag === parent.modelData.tag ? "#FE791E" : "#333333"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.switchBtnAction(parent.modelData.tag)
                }
            }
        }
    }
    Rectangle {
        objectName: "lineView"
        x: 8 + screen.controller.type * screen.width / 2
        y: 158
        width: screen.width / 2 - 16
        height: 2
        color: "#FE791E"
        Behavior on x { NumberAnimation { duration: 200 } }
    }

    PagedListView {
        y: 161
        width: parent.width
        height: parent.height - 161
        paging: screen.controller.paging
        delegate: BalanceBillCell {}
    }

    FirstUseTip {
        objectName: "balanceTip"
        shown: screen.controller.tipVisible
        image: "qrc:/qt/qml/Kelo/Account/images/zhyemb_sz.svg"
        imageX: (parent ? parent.width : 375) - 117 - 10
        imageY: 20
        imageWidth: 117
        imageHeight: 125
        onDismissed: screen.controller.dismissTipView()
    }
}
