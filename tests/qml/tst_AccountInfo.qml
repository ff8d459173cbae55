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
    Component {
        id: nicknameCase
        Item {
            id: screenCase
            anchors.fill: parent
            property var controller: UserAccountInfoController {}
            property alias view: shown
            UserAccountInfoViewController { id: shown; anchors.fill: parent; controller: screenCase.controller }
            property string input: "nameField"
            function stored() { return controller.nameText }
        }
    }
    Component {
        id: feedbackCase
        Item {
            id: screenCase
            anchors.fill: parent
            property var controller: FeedBackController {}
            property alias view: shown
            FeedBackViewController { id: shown; anchors.fill: parent; controller: screenCase.controller }
            property string input: "feedBackTextView"
            function stored() { return controller.feedBackText }
        }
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

        // A replacement counts all it inserts: the field's length plus the inserted length must stay
        // within the limit, the selected part not subtracted.
        function test_replacingASelection_data() {
            const full = "a".repeat(12)
            const fullFeedback = "a".repeat(140)
            return [
                { tag: "nickname: typing over a selection in a full field", screen: nicknameCase,
                  start: full, select: [0, 3], typed: "b", pasted: "", result: full },
                { tag: "nickname: pasting 3 over 5 of 10", screen: nicknameCase,
                  start: "a".repeat(10), select: [2, 7], typed: "", pasted: "xyz", result: "a".repeat(10) },
                { tag: "nickname: pasting 2 over 5 of 10", screen: nicknameCase,
                  start: "a".repeat(10), select: [2, 7], typed: "", pasted: "xy", result: "aaxyaaa" },
                { tag: "nickname: deleting a selection in a full field", screen: nicknameCase,
                  start: full, select: [0, 3], typed: "", pasted: "", backspace: true, result: "a".repeat(9) },
                { tag: "feedback: typing over a selection in a full text", screen: feedbackCase,
                  start: fullFeedback, select: [10, 20], typed: "b", pasted: "", result: fullFeedback },
                { tag: "feedback: pasting 11 over 20 of 130", screen: feedbackCase,
                  start: "a".repeat(130), select: [0, 20], typed: "", pasted: "12345678901", result: "a".repeat(130) },
                { tag: "feedback: typing over a selection with room", screen: feedbackCase,
                  start: "a".repeat(100), select: [0, 50], typed: "b", pasted: "", result: "b" + "a".repeat(50) },
            ]
        }

        function test_replacingASelection(data) {
            const screenCase = createTemporaryObject(data.screen, root)
            const field = findChild(screenCase.view, screenCase.input)
            verify(field)
            waitForRendering(screenCase.view)
            field.forceActiveFocus()
            for (let i = 0; i < data.start.length; ++i)
                keyClick(Qt.Key_A)
            compare(screenCase.stored(), data.start)
            field.select(data.select[0], data.select[1])
            if (data.typed)
                keyClick(Qt.Key_B)
            if (data.pasted) {
                source.text = data.pasted
                source.selectAll()
                source.copy()
                field.forceActiveFocus()
                field.paste()
            }
            if (data.backspace)
                keyClick(Qt.Key_Backspace)
            compare(field.text, data.result)
            compare(screenCase.stored(), data.result)
            if (data.result === data.start) {
                // The refused edit leaves the selection as it was.
                compare(field.selectionStart, data.select[0])
                compare(field.selectionEnd, data.select[1])
            }
        }

        // Pinyin composed over a selection: the input method takes the selection out when composing
        // starts, and the commit counts with the selection it replaces.
        function test_composingOverASelection_data() {
            const full = "a".repeat(12)
            return [
                { tag: "nickname: composed over a selection in a full field", screen: nicknameCase,
                  start: full, select: [0, 3], composed: "你", result: full },
                { tag: "nickname: 3 composed over 5 of 10", screen: nicknameCase,
                  start: "a".repeat(10), select: [2, 7], composed: "你好吗", result: "a".repeat(10) },
                { tag: "nickname: 2 composed over 5 of 10", screen: nicknameCase,
                  start: "a".repeat(10), select: [2, 7], composed: "你好", result: "aa你好aaa" },
                { tag: "nickname: composed at the end of a full field", screen: nicknameCase,
                  start: full, select: [12, 12], composed: "你", result: full },
                { tag: "feedback: composed over a selection in a full text", screen: feedbackCase,
                  start: "a".repeat(140), select: [10, 20], composed: "你", result: "a".repeat(140) },
                { tag: "feedback: composed over a selection with room", screen: feedbackCase,
                  start: "a".repeat(100), select: [0, 50], composed: "你好", result: "你好" + "a".repeat(50) },
            ]
        }

        function test_composingOverASelection(data) {
            const screenCase = createTemporaryObject(data.screen, root)
            const field = findChild(screenCase.view, screenCase.input)
            verify(field)
            waitForRendering(screenCase.view)
            field.forceActiveFocus()
            for (let i = 0; i < data.start.length; ++i)
                keyClick(Qt.Key_A)
            compare(screenCase.stored(), data.start)
            field.select(data.select[0], data.select[1])
            inputMethodKeys.compose(field, "ni", data.composed)
            compare(field.text, data.result)
            compare(screenCase.stored(), data.result)
            if (data.result === data.start) {
                tryCompare(field, "selectionStart", data.select[0])
                tryCompare(field, "selectionEnd", data.select[1])
            }
        }

        // A nickname from the server past 12 characters can be shortened, and only shortened.
        function test_aLongNicknameFromTheServerCanBeShortened() {
            const screenCase = createTemporaryObject(nicknameCase, root)
            const serverName = "b".repeat(15)
            screenCase.controller.nameEdited(serverName)
            const field = findChild(screenCase.view, "nameField")
            compare(field.text, serverName)
            waitForRendering(screenCase.view)
            field.forceActiveFocus()
            field.cursorPosition = 15
            keyClick(Qt.Key_Backspace)
            compare(field.text, "b".repeat(14))
            field.select(0, 4)
            keyClick(Qt.Key_Delete)
            compare(field.text, "b".repeat(10))
            compare(screenCase.stored(), "b".repeat(10))
            // Still no room for what 10 + 3 would make.
            field.select(0, 5)
            inputMethodKeys.compose(field, "nihao", "你好吗")
            compare(field.text, "b".repeat(10))
            tryCompare(field, "selectionEnd", 5)
            wait(20) // the refusal puts the selection back once more, after the event
            field.cursorPosition = 10
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_A)
            compare(field.text, "b".repeat(10) + "aa")
            compare(screenCase.stored(), "b".repeat(10) + "aa")
        }

        function test_rowsRender() {
            const screen = createTemporaryObject(infoScreen, root, { controller: info })
            waitForRendering(screen)
            verify(findChild(screen, "avatarRow").height > 0)
            verify(findChild(screen, "userAvatarImageView").width > 0)
            verify(findChild(screen, "changePassRow").visible)
        }

        // On the narrowest phone the feedback placeholder wraps inside its box, whole.
        function test_feedbackPlaceholderWrapsInANarrowWindow() {
            const narrow = createTemporaryQmlObject("import QtQuick; Item { width: 320; height: 568 }", root)
            const screenCase = createTemporaryObject(feedbackCase, narrow)
            waitForRendering(screenCase.view)
            const label = findChild(screenCase.view, "feedBackPlaceLabel")
            verify(label.visible)
            const box = label.parent
            verify(label.lineCount >= 2, "one line of " + label.contentWidth)
            verify(label.x + label.contentWidth <= box.width - 16 + 0.5, label.contentWidth + " in " + box.width)
            verify(label.y + label.contentHeight <= box.height)
        }
    }
}
