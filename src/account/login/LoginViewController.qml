import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Account

// The login form as static rows: phone, password with its eye button, the login button, and the
// links to registration and password reset.
Item {
    id: screen

    required property LoginController controller

    readonly property string imageBase: "qrc:/qt/qml/Kelo/Account/images/"

    Connections {
        target: screen.controller
        function onFocusPassField() { passField.forceActiveFocus() }
        function onEditingEnded() { screen.forceActiveFocus() }
    }

    // Tapping anywhere outside the fields ends editing.
    MouseArea {
        anchors.fill: parent
        onClicked: screen.controller.endEditing()
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 15
        spacing: 0

        Rectangle {
            width: parent.width
            height: 100
            color: "white"

            Item {
                id: phoneRow
                width: parent.width
                height: 50
                Image {
                    id: phoneIcon
                    x: 15
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    source: screen.imageBase + "login_phone.svg"
                    sourceSize: Qt.size(44, 44)
                }
                TextField {
                    id: phoneField
                    objectName: "phoneField"
                    anchors.left: phoneIcon.right
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.rightMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    height: parent.height
                    background: Item {}
                    leftPadding: 0
                    topPadding: 0
                    bottomPadding: 0
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 16
                    placeholderText: "请输入手机号"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    text: screen.controller.phoneText
                    onTextEdited: screen.controller.phoneEdited(text)
                    onAccepted: screen.controller.phoneFieldReturn()
                }
            }
            Rectangle {
                x: 15
                y: 50
                width: parent.width - 15
                height: 1
                color: "#F0F0F0"
            }
            Item {
                y: 50
                width: parent.width
                height: 50
                Image {
                    id: passIcon
                    x: 15
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    source: screen.imageBase + "login_pass.svg"
                    sourceSize: Qt.size(44, 44)
                }
                TextField {
                    id: passField
                    objectName: "passField"
                    anchors.left: passIcon.right
                    anchors.leftMargin: 10
                    anchors.right: eyeButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    height: parent.height
                    background: Item {}
                    leftPadding: 0
                    topPadding: 0
                    bottomPadding: 0
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 16
                    placeholderText: "请输入密码"
                    echoMode: screen.controller.passVisible ? TextInput.Normal : TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    onAccepted: screen.controller.passFieldReturn()
                }
                // Keeps the password whole: no arrow key or Delete stops inside an emoji's masks.
                LengthGuard {
                    target: passField
                    text: screen.controller.passText
                    onEdited: (text) => screen.controller.passEdited(text)
                }
                Item {
                    id: eyeButton
                    objectName: "showPassButton"
                    readonly property bool selected: screen.controller.passVisible
                    anchors.right: parent.right
                    width: 50
                    height: parent.height
                    Image {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        source: screen.imageBase + (eyeButton.selected ? "login_eye_open.svg" : "login_eye_close.svg")
                        sourceSize: Qt.size(44, 44)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: screen.controller.showPassAction()
                    }
                }
            }
        }

        Item { width: 1; height: 30 }

        FormButton {
            objectName: "loginBtn"
            x: 15
            width: parent.width - 30
            text: "登录"
            valid: screen.controller.loginEnabled
            onClicked: screen.controller.loginAction()
        }

        Item {
            width: parent.width
            height: 50
            Text {
                objectName: "registerBtn"
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "快速注册"
                color: "#FE791E"
                font.pixelSize: 14
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -10
                    onClicked: screen.controller.registerAction()
                }
            }
            Text {
                objectName: "forgetPassBtn"
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                text: "忘记密码？"
                color: "#858585"
                font.pixelSize: 14
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -10
                    onClicked: screen.controller.forgetPass()
                }
            }
        }
    }
}
