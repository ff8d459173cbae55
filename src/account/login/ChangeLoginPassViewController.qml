import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Account

// Changing the password: the old and the new password, each with its eye button, and "完成".
Item {
    id: screen

    required property ChangeLoginPassController controller

    readonly property string imageBase: "qrc:/qt/qml/Kelo/Account/images/"
    // The new-password field, for the Return key of the old one.
    property alias passField: newRow.field

    Connections {
        target: screen.controller
        function onFocusPassField() { passField.forceActiveFocus() }
        function onEditingEnded() { screen.forceActiveFocus() }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: screen.controller.endEditing()
    }

    component PassRow: Item {
        id: row
        property alias field: input
        property string label
        property string placeholder
        property string text
        property bool plain: false
        property int eyeTag: 0
        signal edited(string text)
        signal returned()

        width: parent ? parent.width : 0
        height: 50
        Text {
            id: caption
            x: 15
            width: 70
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: row.label
            color: "#333333"
            font.pixelSize: 16
        }
        TextField {
            id: input
            anchors.left: caption.right
            anchors.right: eye.left
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            background: Item {}
            leftPadding: 0
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: 16
            placeholderText: row.placeholder
            echoMode: row.plain ? TextInput.Normal : TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            onAccepted: row.returned()
        }
        // At most 32, counted on the text an edit leaves (what it replaces is gone): an edit past it
        // is refused whole, never cut inside an emoji.
        LengthGuard {
            target: input
            text: row.text
            accepts: (current, inserted, insertedText, result) => result.length <= 32
            onEdited: (text) => row.edited(text)
        }
        Item {
            id: eye
            objectName: "showPassButton" + row.eyeTag
            anchors.right: parent.right
            width: 50
            height: parent.height
            Image {
                anchors.centerIn: parent
                width: 24
                height: 24
                source: screen.imageBase + (row.plain ? "login_eye_open.svg" : "login_eye_close.svg")
                sourceSize: Qt.size(44, 44)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.showPassAction(row.eyeTag)
            }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 15

        Rectangle {
            width: parent.width
            height: 100
            color: "white"
            PassRow {
                id: oldRow
                field.objectName: "oldPassField"
                text: screen.controller.oldPassText
                label: "原密码"
                placeholder: "请输入原密码"
                plain: screen.controller.oldPassVisible
                eyeTag: 2
                onEdited: text => screen.controller.oldPassEdited(text)
                onReturned: screen.controller.oldPassFieldReturn()
            }
            Rectangle {
                x: 15
                y: 50
                width: parent.width - 15
                height: 1
                color: "#F0F0F0"
            }
            PassRow {
                id: newRow
                y: 50
                field.objectName: "PassField"
                text: screen.controller.passText
                label: "新密码"
                placeholder: "6-20位新密码"
                plain: screen.controller.passVisible
                eyeTag: 4
                onEdited: text => screen.controller.passEdited(text)
                onReturned: screen.controller.passFieldReturn()
            }
        }

        Item { width: 1; height: 30 }

        FormButton {
            objectName: "finishBtn"
            x: 15
            width: parent.width - 30
            text: "完成"
            valid: screen.controller.finishEnabled
            onClicked: screen.controller.finishAction()
        }
    }
}
