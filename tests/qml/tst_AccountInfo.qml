import QtQuick
import QtQuick.Controls
import QtTest
import Kelo.Frame
import Kelo.Account

Item {
    id: root
    width: 375
    height: 667

    UserAccountInfoController { id: info }

    Component {
        id: infoScreen
        UserAccountInfoViewController { anchors.fill: parent }
    }
    // Where the pasted text comes from.
    TextInput { id: source; visible: false }

    TestCase {
        name: "AccountInfo"
        when: windowShown

        function test_nicknameRefusesA13thCharacterAndALongPaste() {
            const screen = createTemporaryObject(infoScreen, root, { controller: info })
            const field = findChild(screen, "nameField")
            verify(field)
            waitForRendering(screen)
            field.forceActiveFocus()
            for (let i = 0; i < 12; ++i)
                keyClick(Qt.Key_A)
            compare(field.text.length, 12)
            compare(info.nameText, "aaaaaaaaaaaa")
            keyClick(Qt.Key_B)
            compare(field.text, "aaaaaaaaaaaa")
            compare(info.nameText, "aaaaaaaaaaaa")

            // Back to 4 characters, then a paste of 9 would pass 12 and is refused whole.
            for (let i = 0; i < 8; ++i)
                keyClick(Qt.Key_Backspace)
            compare(field.text, "aaaa")
            source.text = "123456789"
            source.selectAll()
            source.copy()
            field.forceActiveFocus()
            field.cursorPosition = field.text.length
            field.paste()
            compare(field.text, "aaaa")
            compare(info.nameText, "aaaa")
            // A paste that fits goes in.
            source.text = "12345678"
            source.selectAll()
            source.copy()
            field.forceActiveFocus()
            field.paste()
            compare(field.text, "aaaa12345678")
            compare(info.nameText, "aaaa12345678")
        }

        function test_rowsRender() {
            const screen = createTemporaryObject(infoScreen, root, { controller: info })
            waitForRendering(screen)
            verify(findChild(screen, "avatarRow").height > 0)
            verify(findChild(screen, "userAvatarImageView").width > 0)
            verify(findChild(screen, "changePassRow").visible)
        }
    }
}
