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
    FeedBackController { id: feedback }

    Component {
        id: withdrawScreen
        ApplyWithdrawViewController { anchors.fill: parent }
    }
    Component {
        id: feedbackScreen
        FeedBackViewController { anchors.fill: parent }
    }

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
