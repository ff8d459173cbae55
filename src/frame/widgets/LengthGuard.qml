import QtQuick

// Refuses an edit of a text field or text area whole, as a keyboard's "should change" hook does:
// `accepts(currentLength, insertedLength)` is asked with the text as it was and the length of what
// the edit puts in. What is put in is worked out from the selection held before the edit, so typing
// or pasting over a selection counts all it inserts, not its net growth. A refused edit leaves the
// text, the cursor and the selection as they were; nothing is ever cut to fit (a cut would split an
// emoji or drop the end of the text). A deletion is always let through, so a text longer than the
// rule allows can still be shortened. Texts from outside go in through setText() unchecked, so a
// longer text from the server stays whole until the student edits it.
// An input method that starts composing over a selection takes the selection out at once and puts
// the composed text in only at its commit: that deletion waits for the commit, and the commit is
// counted against the text and the selection as they were before the composing began.
//   TextField { id: field }
//   LengthGuard {
//       target: field
//       accepts: (current, inserted) => current + inserted <= 12
//       onEdited: (text) => controller.nameEdited(text)
//   }
QtObject {
    id: guard

    // A TextField / TextInput or a TextArea / TextEdit.
    property Item target: null
    property var accepts: function (currentLength, insertedLength) { return true }
    // The last text let through or set from outside.
    property string acceptedText: ""
    // The selection (or the bare cursor) as it was before the next edit.
    property int selectionStart: 0
    property int selectionEnd: 0

    // An edit the rule let through.
    signal edited(string text)

    function setText(value) {
        acceptedText = value
        if (target && target.text !== value)
            target.text = value
        noteSelection()
    }

    function noteSelection() {
        // Only while the text is the accepted one: during an edit the selection already moved. A
        // text area tells of its new selection before its new text, and its `text` is still the
        // old one then; getText() reads what it holds now.
        if (target && target.getText(0, target.length) === acceptedText) {
            selectionStart = target.selectionStart
            selectionEnd = target.selectionEnd
        }
    }

    function restoreSelection(start, end) {
        if (target && target.getText(0, target.length) === acceptedText)
            target.select(start, end)
    }

    function check() {
        const text = target.text
        if (text === acceptedText) {
            noteSelection()
            return
        }
        const kept = acceptedText.length - (selectionEnd - selectionStart)
        const inserted = Math.max(text.length - kept, 0)
        if (inserted === 0 && target.preeditText !== "")
            return
        if (inserted > 0 && !accepts(acceptedText.length, inserted)) {
            const start = selectionStart
            const end = selectionEnd
            target.text = acceptedText
            target.select(start, end)
            // A text area moves its cursor past the refused insertion once this returns: put the
            // selection back again after that.
            Qt.callLater(restoreSelection, start, end)
            return
        }
        acceptedText = text
        noteSelection()
        edited(text)
    }

    readonly property Connections watcher: Connections {
        target: guard.target
        function onTextChanged() { guard.check() }
        // A composition given up without a commit: its deletion of the selection stands. Checked
        // once the event is through, as a text area ends its composing before its commit comes in.
        function onPreeditTextChanged() {
            if (guard.target.preeditText === "")
                Qt.callLater(guard.check)
        }
        function onSelectionStartChanged() { guard.noteSelection() }
        function onSelectionEndChanged() { guard.noteSelection() }
        function onCursorPositionChanged() { guard.noteSelection() }
    }
}
