import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Account

// "意见反馈": the three kinds with their round marks, the text with its counter, the contact and the button.
Item {
    id: screen

    required property FeedBackController controller
    readonly property var kinds: ["功能建议", "使用问题", "其他意见"]

    Connections {
        target: screen.controller
        function onEditingEnded() { screen.forceActiveFocus() }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: screen.controller.endEditing()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 20
        clip: true

        Column {
            id: column
            width: parent.width

            Repeater {
                model: 3
                delegate: Rectangle {
                    id: kindRow
                    required property int index
                    readonly property bool chosen: screen.controller.typeIndex === index + 1
                    objectName: "kindRow" + index
                    width: column.width
                    height: 44
                    color: kindArea.pressed ? "#E5E5E5" : "white"
                    Text {
                        x: 15
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: screen.kinds[kindRow.index]
                        font.pixelSize: 15
                        color: "#333333"
                    }
                    Rectangle {
                        anchors.right: parent.right
                        anchors.rightMargin: 15
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12
                        height: 12
                        radius: 6
                        color: kindRow.chosen ? "#FE791E" : "transparent"
                        border.width: kindRow.chosen ? 0 : ViewHelpers.hairline
                        border.color: "#858585"
                    }
                    Rectangle {
                        x: 15
                        anchors.bottom: parent.bottom
                        width: parent.width - 15
                        height: 1
                        color: "#F0F0F0"
                        visible: kindRow.index < 2
                    }
                    MouseArea {
                        id: kindArea
                        anchors.fill: parent
                        onClicked: screen.controller.didSelectRow(0, kindRow.index)
                    }
                }
            }

            Item { width: 1; height: 10 }

            Rectangle {
                width: column.width
                height: 150
                color: "white"
                TextArea {
                    id: textView
                    objectName: "feedBackTextView"
                    anchors.fill: parent
                    anchors.margins: 10
                    anchors.bottomMargin: 26
                    background: Item {}
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 15
                }
                // The 141st character, a paste past the limit or a replacement in a full text is refused whole.
                LengthGuard {
                    id: textGuard
                    target: textView
                    accepts: (current, inserted) => screen.controller.shouldChangeText(current, inserted)
                    onEdited: (text) => screen.controller.feedBackEdited(text)
                    // The controller's text comes in when it changes elsewhere (and at the start).
                    function follow() {
                        if (screen.controller.feedBackText !== textView.text)
                            setText(screen.controller.feedBackText)
                    }
                    Component.onCompleted: follow()
                }
                Connections {
                    target: screen.controller
                    function onFormChanged() { textGuard.follow() }
                }
                Text {
                    objectName: "feedBackPlaceLabel"
                    x: 16
                    y: 16
                    // Wraps inside the box on a narrow window rather than running past it.
                    width: parent.width - 32
                    wrapMode: Text.Wrap
                    visible: screen.controller.placeholderVisible
                    textFormat: Text.PlainText
                    text: "请输入您的意见或建议，我们会认真对待每一条反馈"
                    color: "#B2B2B2"
                    font.pixelSize: 15
                }
                Text {
                    objectName: "countLabel"
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    textFormat: Text.PlainText
                    text: screen.controller.countText
                    color: "#858585"
                    font.pixelSize: 12
                }
            }

            Rectangle {
                width: column.width
                height: 1
                color: "#F0F0F0"
            }

            Rectangle {
                width: column.width
                height: 50
                color: "white"
                Text {
                    id: contactCaption
                    x: 15
                    width: 70
                    anchors.verticalCenter: parent.verticalCenter
                    text: "联系方式"
                    font.pixelSize: 15
                    color: "#333333"
                }
                TextField {
                    objectName: "contactField"
                    anchors.left: contactCaption.right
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
                    placeholderText: "手机号或QQ"
                    text: screen.controller.contactText
                    onTextEdited: screen.controller.contactEdited(text)
                    onAccepted: screen.controller.contactFieldReturn()
                }
            }

            Item { width: 1; height: 30 }

            FormButton {
                objectName: "postBtn"
                x: 15
                width: column.width - 30
                text: "提交"
                valid: screen.controller.postEnabled
                onClicked: screen.controller.postAction()
            }
        }
    }

    RecycleBtnBar {
        target: textView
        visible: textView.activeFocus
        anchors.bottom: parent.bottom
    }
}
