import QtQuick
import QtQuick.Controls
import QtTest
import Kelo.Frame
import Kelo.Account

Item {
    id: root
    width: 375
    height: 667

    ApplyWithdrawController { id: withdraw }
    SetWithdrawAccountController { id: account }
    FeedBackController { id: feedback }

    Component {
        id: withdrawScreen
        ApplyWithdrawViewController { anchors.fill: parent }
    }
    Component {
        id: feedbackScreen
        FeedBackViewController { anchors.fill: parent }
    }
    Component {
        id: accountScreen
        SetWithdrawAccountViewController { anchors.fill: parent }
    }
    // Where the pasted text comes from.
    TextInput { id: source; visible: false }

    TestCase {
        name: "Wallet"
        when: windowShown

        function test_amountFieldRefusesLettersAndAThirdDecimal() {
            const screen = createTemporaryObject(withdrawScreen, root, { controller: withdraw })
            findChild(screen, "withdrawRows").visible = true // the rows show after the account loaded
            const field = findChild(screen, "amountTextField")
            const button = findChild(screen, "withdrawBtn")
            verify(field && button)
            waitForRendering(screen)
            field.forceActiveFocus()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_Period)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_7)
            compare(field.text, "12.50")
            compare(withdraw.amountText, "12.50")
            verify(button.valid)
            keyClick(Qt.Key_Minus)
            keyClick(Qt.Key_E)
            compare(field.text, "12.50")
        }

        // A lone blank goes into neither account field, however it is put in; a pasted number with
        // blanks in it does.
        function test_accountFieldsRefuseALoneBlank_data() {
            return [
                { tag: "account: typed at the end", field: "accountField", start: "62170023", select: [8, 8],
                  typed: true, result: "62170023" },
                { tag: "account: typed over a selection", field: "accountField", start: "62170023", select: [2, 4],
                  typed: true, result: "62170023" },
                { tag: "account: pasted over a selection", field: "accountField", start: "62170023", select: [2, 4],
                  pasted: " ", result: "62170023" },
                { tag: "account: a pasted number with blanks", field: "accountField", start: "6217", select: [4, 4],
                  pasted: " 0023 1", result: "6217 0023 1" },
                { tag: "name: typed over a selection", field: "nameField", start: "zhang", select: [0, 5],
                  typed: true, result: "zhang" },
                // An input method's commit that replaces a character beside the cursor: the text
                // keeps its length, the blank is still what goes in.
                { tag: "account: an input method's blank over the digit before the cursor", field: "accountField",
                  start: "62170023", select: [8, 8], committed: [" ", -1, 1], result: "62170023" },
                { tag: "account: an input method's blank over the digit after the cursor", field: "accountField",
                  start: "62170023", select: [4, 4], committed: [" ", 0, 1], result: "62170023" },
                { tag: "name: an input method's blank over the letter before the cursor", field: "nameField",
                  start: "zhang", select: [5, 5], committed: [" ", -1, 1], result: "zhang" },
                { tag: "account: an input method's digit over the digit before the cursor", field: "accountField",
                  start: "62170023", select: [8, 8], committed: ["5", -1, 1], result: "62170025" },
            ]
        }

        function test_accountFieldsRefuseALoneBlank(data) {
            const screen = createTemporaryObject(accountScreen, root, { controller: account })
            const field = findChild(screen, data.field)
            verify(field)
            field.parent.parent.visible = true // the rows show after the account loaded
            const stored = () => data.field === "accountField" ? account.accountText : account.nameText
            waitForRendering(screen)
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const c of data.start)
                keyClick(c)
            compare(stored(), data.start)
            field.select(data.select[0], data.select[1])
            if (data.typed)
                keyClick(Qt.Key_Space)
            if (data.committed)
                inputMethodKeys.commitReplacing(field, data.committed[0], data.committed[1], data.committed[2])
            if (data.pasted) {
                source.text = data.pasted
                source.selectAll()
                source.copy()
                field.forceActiveFocus()
                field.paste()
            }
            compare(field.text, data.result)
            compare(stored(), data.result)
            if (data.result === data.start) {
                compare(field.selectionStart, data.select[0])
                compare(field.selectionEnd, data.select[1])
            }
        }

        function test_feedbackRefusesThe141stCharacter() {
            const screen = createTemporaryObject(feedbackScreen, root, { controller: feedback })
            const text = findChild(screen, "feedBackTextView")
            const counter = findChild(screen, "countLabel")
            verify(text && counter)
            waitForRendering(screen)
            text.forceActiveFocus()
            text.text = "a".repeat(139)
            compare(counter.text, "139/140")
            keyClick(Qt.Key_B)
            compare(counter.text, "140/140")
            keyClick(Qt.Key_C)
            compare(text.text.length, 140)
            compare(feedback.feedBackText.length, 140)
            compare(counter.text, "140/140")
        }

        function test_feedbackDoneBarEndsEditing() {
            const screen = createTemporaryObject(feedbackScreen, root, { controller: feedback })
            const text = findChild(screen, "feedBackTextView")
            const bar = findChild(screen, "recycleBtnBar")
            verify(text && bar)
            waitForRendering(screen)
            verify(!bar.visible)
            text.forceActiveFocus()
            verify(bar.visible)
            compare(bar.y + bar.height, screen.height)
            mouseClick(findChild(bar, "recycleBtn"))
            verify(!text.activeFocus)
            verify(!bar.visible)
        }
    }
}
