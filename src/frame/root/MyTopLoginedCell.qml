import QtQuick
import Kelo.Frame

// The Mine tab's header for a logged-in student: a 120-point band with the avatar, the name with
// the sex icon and the phone, then a 50-point row split by a thin line into the balance button and
// the "申请提现" button.
Item {
    id: cell

    // loggedIn, loginName, phone, sexImage, avatarSources
    property var header: ({})
    // "12.50", or empty while the balance is unknown (then no amount shows).
    property string balanceAmount: ""

    signal tapped()
    signal balanceTapped()
    signal withdrawTapped()

    Image {
        id: band
        width: parent.width
        height: 120
        source: "qrc:/qt/qml/Kelo/Frame/images/top_bg.svg"
        sourceSize: Qt.size(750, 240)
        fillMode: Image.Stretch
        TapArea { onTapped: cell.tapped() }
    }
    // The photo fills its 70-point circle; the white ring is drawn over the circle's edge.
    Rectangle {
        id: avatar
        x: 20
        y: 30
        width: 70
        height: 70
        radius: 35
        color: Qt.rgba(1, 1, 1, 0.25)
        CircleImage {
            objectName: "userAvatarImageView"
            anchors.fill: parent
            sources: cell.header.avatarSources || []
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.color: "white"
            border.width: 2
        }
    }
    Row {
        x: avatar.x + avatar.width + 10
        y: 40
        height: 20
        width: cell.width - x - 100
        Text {
            objectName: "userNameLabel"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: (cell.header.loginName || "") + " "
            color: "white"
            font.pixelSize: 14
            elide: Text.ElideRight
            width: Math.min(implicitWidth, parent.width - 14)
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
        objectName: "userPhoneLabel"
        x: 100
        y: 60
        width: cell.width - 110
        height: 20
        textFormat: Text.PlainText
        text: cell.header.phone || ""
        color: "white"
        font.pixelSize: 13
    }

    Rectangle {
        y: 120
        width: parent.width
        height: 50
        color: "white"

        Item {
            id: userBalanceBtn
            objectName: "userBalanceBtn"
            x: 10
            width: parent.width / 2 - 10
            height: parent.height
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    sourceSize: Qt.size(44, 44)
                    source: "qrc:/qt/qml/Kelo/Frame/images/wode_yer.svg"
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        anchors.baseline: amount.baseline
                        text: "余额 "
                        font.pixelSize: 13
                        color: "black"
                    }
                    Text {
                        id: amount
                        objectName: "balanceAmount"
                        textFormat: Text.PlainText
                        text: cell.balanceAmount
                        font.pixelSize: 18
                        color: Qt.rgba(254 / 255, 121 / 255, 30 / 255, 1)
                    }
                    Text {
                        anchors.baseline: amount.baseline
                        visible: cell.balanceAmount !== ""
                        text: "元"
                        font.pixelSize: 10
                        color: Qt.rgba(133 / 255, 133 / 255, 133 / 255, 1)
                    }
                }
            }
            TapArea { onTapped: cell.balanceTapped() }
        }
        Rectangle {
            x: parent.width / 2
            y: 10
            width: 1
            height: 30
            color: Qt.rgba(240 / 255, 240 / 255, 240 / 255, 1)
        }
        Item {
            objectName: "withdrawBtn"
            x: parent.width / 2 + 1
            width: parent.width / 2 - 1
            height: parent.height
            Row {
                anchors.centerIn: parent
                spacing: 10
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    sourceSize: Qt.size(44, 44)
                    source: "qrc:/qt/qml/Kelo/Frame/images/wode_tx.svg"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "申请提现"
                    font.pixelSize: 15
                    color: "black"
                }
            }
            TapArea { onTapped: cell.withdrawTapped() }
        }
    }
}
