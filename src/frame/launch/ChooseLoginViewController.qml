import QtQuick
import Kelo.Frame

// The login choice: the app's name over two round choices, each with its speech bubble.
Item {
    id: screen

    required property ChooseLoginViewController controller

    readonly property string images: "qrc:/qt/qml/Kelo/Frame/images/"

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#FFF3E8" }
            GradientStop { position: 0.55; color: "#FFFFFF" }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 70
        spacing: 10
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            sourceSize: Qt.size(144, 144)
            source: screen.images + "app_logo.svg"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "青禾兼职"
            font.pixelSize: 24
            font.bold: true
            color: "#333333"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "请选择你的身份"
            font.pixelSize: 14
            color: "#858585"
        }
    }

    // The two speech bubbles, "paopao_left" and "paopao_right", in the frames the controller gives.
    Repeater {
        model: [
            { frame: screen.controller.leftBubbleFrame, image: "paopao_left.svg", text: "我要找兼职", color: "#00BAFF" },
            { frame: screen.controller.rightBubbleFrame, image: "paopao_right.svg", text: "我要招人才", color: "#FE791E" }
        ]
        delegate: Image {
            required property var modelData
            x: modelData.frame.x
            y: modelData.frame.y
            width: modelData.frame.width
            height: modelData.frame.height
            sourceSize: Qt.size(width * 2, height * 2)
            source: screen.images + modelData.image
            Text {
                width: parent.width
                height: parent.height * 0.8
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: parent.modelData.text
                font.pixelSize: 13
                color: parent.modelData.color
            }
        }
    }

    // The choices' pictures shrink in a short window (480 high), so their captions keep above the hint.
    readonly property real iconSize: Math.min(96, Math.max(64, height - 400))

    Row {
        id: choices
        anchors.horizontalCenter: parent.horizontalCenter
        y: 300
        spacing: 40

        ChoiceButton {
            objectName: "studentButton"
            icon: screen.images + "choose_student.svg"
            title: "我是学生"
            subtitle: "逛逛兼职，随时报名"
            onClicked: screen.controller.jumpToStuLogin()
        }
        ChoiceButton {
            objectName: "corpButton"
            icon: screen.images + "choose_corp.svg"
            title: "我是商家"
            subtitle: "下载商家版发布职位"
            onClicked: screen.controller.jumpToCorpLogin()
        }
    }

    // 30 above the bottom, or just under the captions where the window is too short for that.
    Text {
        objectName: "guestHint"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(choices.y + choices.height + 10, parent.height - 30 - height)
        textFormat: Text.PlainText
        text: "学生可先随便逛逛，报名时再登录"
        font.pixelSize: 12
        color: "#B0B0B0"
    }

    component ChoiceButton: Item {
        id: button
        property string icon
        property string title
        property string subtitle
        signal clicked()

        width: 120
        height: subtitleText.y + subtitleText.height

        Image {
            id: iconImage
            anchors.horizontalCenter: parent.horizontalCenter
            width: screen.iconSize
            height: screen.iconSize
            sourceSize: Qt.size(192, 192)
            source: button.icon
            scale: tap.pressed ? 0.94 : 1
            Behavior on scale { NumberAnimation { duration: 80 } }
        }
        Text {
            id: titleText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: iconImage.bottom
            anchors.topMargin: 14
            textFormat: Text.PlainText
            text: button.title
            font.pixelSize: 17
            font.bold: true
            color: "#333333"
        }
        Text {
            id: subtitleText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: titleText.bottom
            anchors.topMargin: 6
            textFormat: Text.PlainText
            text: button.subtitle
            font.pixelSize: 11
            color: "#858585"
        }
        TapArea {
            id: tap
            onTapped: button.clicked()
        }
    }
}
