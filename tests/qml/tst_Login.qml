import QtQuick
import QtQuick.Controls
import QtTest
import Kelo.Frame
import Kelo.Account

Item {
    id: root
    width: 375
    height: 667

    LoginController { id: login }
    ChangeLoginPassController { id: change }

    Component {
        id: loginScreen
        LoginViewController { anchors.fill: parent }
    }
    Component {
        id: changeScreen
        ChangeLoginPassViewController { anchors.fill: parent }
    }

    TestCase {
        name: "Login"
        when: windowShown

        function test_fieldsRenderAndTheEyeTogglesSecureEntry() {
            const screen = createTemporaryObject(loginScreen, root, { controller: login })
            verify(screen)
            const phone = findChild(screen, "phoneField")
            const pass = findChild(screen, "passField")
            const eye = findChild(screen, "showPassButton")
            const button = findChild(screen, "loginBtn")
            verify(phone && pass && eye && button)
            waitForRendering(screen)
            verify(phone.visible && phone.width > 100)
            verify(pass.visible && pass.width > 100)
            compare(phone.placeholderText, "请输入手机号")

            compare(pass.echoMode, TextInput.Password)
            mouseClick(eye)
            compare(pass.echoMode, TextInput.Normal)
            mouseClick(eye)
            compare(pass.echoMode, TextInput.Password)

            // Typing into both fields makes the button touchable.
            verify(!button.valid)
            phone.forceActiveFocus()
            keyClick(Qt.Key_1)
            pass.forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(login.phoneText, "1")
            compare(login.passText, "a")
            verify(button.valid)
        }

        function test_passwordChangeEyesToggleTheirOwnField() {
            const screen = createTemporaryObject(changeScreen, root, { controller: change })
            const oldField = findChild(screen, "oldPassField")
            const newField = findChild(screen, "PassField")
            verify(oldField && newField)
            compare(oldField.echoMode, TextInput.Password)
            mouseClick(findChild(screen, "showPassButton4"))
            compare(newField.echoMode, TextInput.Normal)
            compare(oldField.echoMode, TextInput.Password)
            verify(!findChild(screen, "finishBtn").valid)
        }
    }
}
