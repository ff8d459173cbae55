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
    // Each screen with a controller of its own, which goes with it.
    Component {
        id: loginCase
        Item {
            id: screenCase
            anchors.fill: parent
            property var controller: LoginController {}
            property alias view: shown
            LoginViewController { id: shown; anchors.fill: parent; controller: screenCase.controller }
        }
    }
    Component {
        id: changeCase
        Item {
            id: screenCase
            anchors.fill: parent
            property var controller: ChangeLoginPassController {}
            property alias view: shown
            ChangeLoginPassViewController { id: shown; anchors.fill: parent; controller: screenCase.controller }
        }
    }
    Component {
        id: registerCase
        Item {
            id: screenCase
            anchors.fill: parent
            property var controller: RegisterStep3Controller {}
            property alias view: shown
            RegisterStep3ViewController { id: shown; anchors.fill: parent; controller: screenCase.controller }
        }
    }
    // Where the pasted text comes from.
    TextInput { id: source; visible: false }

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

        function paste(field, text) {
            source.text = text
            source.selectAll()
            source.copy()
            field.forceActiveFocus()
            field.paste()
        }

        // A password field lays out one mask per UTF-16 unit, so an emoji shows as two: no key stops
        // the cursor or a selection between them, and Delete takes both.
        function test_passwordFieldsKeepAnEmojiWhole_data() {
            const fields = [
                { name: "login", screen: loginCase, field: "passField", stored: "passText" },
                { name: "old password", screen: changeCase, field: "oldPassField", stored: "oldPassText" },
                { name: "new password", screen: changeCase, field: "PassField", stored: "passText" },
                { name: "registration", screen: registerCase, field: "passField", stored: "passText" },
            ]
            const scripts = [
                { tag: "left, then typing", keys: [Qt.Key_Left, "c"], result: "abc\u{1F600}" },
                { tag: "left twice, right twice, typing", keys: [Qt.Key_Left, Qt.Key_Left, Qt.Key_Right, Qt.Key_Right, "c"],
                  result: "ab\u{1F600}c" },
                { tag: "left, delete", keys: [Qt.Key_Left, Qt.Key_Delete], result: "ab" },
                { tag: "shift+left, typing", keys: [[Qt.Key_Left, Qt.ShiftModifier], "c"], result: "abc" },
            ]
            const rows = []
            for (const f of fields)
                for (const s of scripts)
                    rows.push(Object.assign({}, f, s, { tag: f.name + ": " + s.tag }))
            return rows
        }

        function test_passwordFieldsKeepAnEmojiWhole(data) {
            const screenCase = createTemporaryObject(data.screen, root)
            const controller = screenCase.controller
            const screen = screenCase.view
            const field = findChild(screen, data.field)
            verify(field)
            compare(field.echoMode, TextInput.Password)
            waitForRendering(screen)
            paste(field, "ab\u{1F600}")
            compare(controller[data.stored], "ab\u{1F600}")
            for (const key of data.keys) {
                if (Array.isArray(key))
                    keyClick(key[0], key[1])
                else
                    keyClick(key)
            }
            compare(field.text, data.result)
            compare(controller[data.stored], data.result)
        }

        // The password change keeps each password to 32 units: what would pass them is refused whole,
        // never cut inside an emoji.
        function test_passwordChangeRefusesWhatPasses32Whole() {
            const screenCase = createTemporaryObject(changeCase, root)
            const controller = screenCase.controller
            const screen = screenCase.view
            const field = findChild(screen, "PassField")
            waitForRendering(screen)
            paste(field, "a".repeat(31) + "\u{1F600}")
            compare(field.text, "")
            paste(field, "a".repeat(30))
            paste(field, "\u{1F600}\u{1F600}")
            compare(field.text, "a".repeat(30))
            paste(field, "\u{1F600}")
            compare(field.text, "a".repeat(30) + "\u{1F600}")
            keyClick("b")
            compare(field.text, "a".repeat(30) + "\u{1F600}")
            compare(controller.passText, field.text)
        }

        // The cap counts the text an edit leaves: what the edit replaces no longer counts.
        function test_passwordChangeCapCountsTheTextAnEditLeaves_data() {
            const a = (n) => "a".repeat(n)
            const scripts = [
                { tag: "all of 20 selected, 13 pasted", start: a(20), select: [0, 20], pasted: "b".repeat(13),
                  result: "b".repeat(13) },
                { tag: "all of 32 selected, one typed", start: a(32), select: [0, 32], typed: "c", result: "c" },
                { tag: "32, one typed at the end", start: a(32), select: [32, 32], typed: "c", result: a(32) },
                { tag: "last of 32 selected, one typed", start: a(32), select: [31, 32], typed: "c", result: a(31) + "c" },
                { tag: "last two of 32 selected, an emoji pasted", start: a(32), select: [30, 32], pasted: "\u{1F600}",
                  result: a(30) + "\u{1F600}" },
                { tag: "last of 32 selected, an emoji pasted", start: a(32), select: [31, 32], pasted: "\u{1F600}",
                  result: a(32) },
            ]
            const rows = []
            for (const field of ["oldPassField", "PassField"])
                for (const s of scripts)
                    rows.push(Object.assign({ field: field }, s, { tag: field + ": " + s.tag }))
            return rows
        }

        function test_passwordChangeCapCountsTheTextAnEditLeaves(data) {
            const screenCase = createTemporaryObject(changeCase, root)
            const controller = screenCase.controller
            const field = findChild(screenCase.view, data.field)
            verify(field)
            waitForRendering(screenCase.view)
            paste(field, data.start)
            compare(field.text, data.start)
            field.select(data.select[0], data.select[1])
            if (data.typed)
                keyClick(data.typed)
            else
                paste(field, data.pasted)
            compare(field.text, data.result)
            compare(controller[data.field === "PassField" ? "passText" : "oldPassText"], data.result)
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
