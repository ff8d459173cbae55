import QtQuick

// Refuses an edit of a text field or text area whole, as a keyboard's "should change" hook does:
// `accepts(currentLength, insertedLength, insertedText, resultText)` is asked with the text as it
// was, what the edit puts in and the text it would leave. What is put in is worked out from the
// selection held before the edit, so typing or pasting over a selection counts all it inserts, not
// its net growth; an edit the selection does not explain (an input method that replaces text beside
// the cursor) is found by comparing the two texts, so a replacement of the same length still counts
// what it puts in. A refused edit leaves the text, the cursor and the selection as they were;
// nothing is ever cut to fit (a cut would split an emoji or drop the end of the text). A deletion
// is always let through, so a text longer than the rule allows can still be shortened. Texts from outside go in through setText() (or `text`)
// unchecked, so a longer text from the server stays whole until the student edits it.
// An input method that starts composing over a selection takes the selection out at once and puts
// the composed text in only at its commit: that deletion waits for the commit, and the commit is
// counted against the text and the selection as they were before the composing began.
// The field never holds half a character: a password field lays out one mask per UTF-16 unit, so
// its arrow keys and taps can stop the cursor between the two halves of an emoji and its Delete key
// takes one half. The cursor and the selection are moved out of such a pair (the way they were
// going), and a deletion that leaves half a pair takes the other half too.
//   TextField { id: field }
//   LengthGuard {
//       target: field
//       text: controller.nameText
//       accepts: (current, inserted) => current + inserted <= 12
//       onEdited: (text) => controller.nameEdited(text)
//   }
QtObject {
    id: guard

    // A TextField / TextInput or a TextArea / TextEdit.
    property Item target: null
    property var accepts: function (currentLength, insertedLength, insertedText, resultText) { return true }
    // The text from outside (a controller's): the field follows it whenever it changes.
    property string text: ""
    // The last text let through or set from outside.
    property string acceptedText: ""
    // The selection (or the bare cursor) as it was before the next edit.
    property int selectionStart: 0
    property int selectionEnd: 0
    // Where the cursor stood last, to tell which way it went.
    property int lastCursor: 0
    property bool moving: false

    // An edit the rule let through.
    signal edited(string text)

    onTextChanged: setText(text)
    Component.onCompleted: if (text !== "") setText(text)

    function setText(value) {
        acceptedText = value
        if (target && target.text !== value)
            target.text = value
        noteSelection()
    }

    function isHigh(code) { return code >= 0xD800 && code <= 0xDBFF }
    function isLow(code) { return code >= 0xDC00 && code <= 0xDFFF }
    // Whether `position` lies between the two halves of one character.
    function splitsPair(text, position) {
        return position > 0 && position < text.length && isHigh(text.charCodeAt(position - 1))
                && isLow(text.charCodeAt(position))
    }
    // The text without halves of characters, and how many of those stood before `position`.
    function wholeCharacters(text, position) {
        let whole = ""
        let before = 0
        for (let i = 0; i < text.length; ++i) {
            const code = text.charCodeAt(i)
            const paired = isHigh(code) ? i + 1 < text.length && isLow(text.charCodeAt(i + 1))
                                        : !isLow(code) || (i > 0 && isHigh(text.charCodeAt(i - 1)))
            if (paired)
                whole += text[i]
            else if (i < position)
                ++before
        }
        return { text: whole, before: before }
    }

    // The cursor and the anchor of a selection out of any pair they split: the cursor the way it
    // went, the anchor so that the selection takes the whole character.
    function keepWholeCharacters() {
        if (!target || moving)
            return
        const text = target.getText(0, target.length)
        const cursor = target.cursorPosition
        const start = target.selectionStart
        const end = target.selectionEnd
        const anchorWas = start === end ? cursor : cursor === end ? start : end
        const toCursor = !splitsPair(text, cursor) ? cursor : cursor < lastCursor ? cursor - 1 : cursor + 1
        let anchor = start === end ? toCursor : anchorWas
        if (anchor !== toCursor && splitsPair(text, anchor))
            anchor = anchor < toCursor ? anchor - 1 : anchor + 1
        lastCursor = toCursor
        if (toCursor === cursor && anchor === anchorWas)
            return
        moving = true
        target.cursorPosition = anchor
        if (anchor !== toCursor)
            target.moveCursorSelection(toCursor)
        moving = false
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

    // What an edit from `before` to `after` puts in ("" for a deletion): what stands in place of the
    // selection held before it when the rest of the text is unchanged, else what stands between the
    // parts the two texts share at their start and at their end, never half a character.
    function insertion(before, after) {
        const tail = before.length - selectionEnd
        if (after.length >= selectionStart + tail && after.startsWith(before.substring(0, selectionStart))
                && after.endsWith(before.substring(selectionEnd)))
            return after.substring(selectionStart, after.length - tail)
        let head = 0
        const shorter = Math.min(before.length, after.length)
        while (head < shorter && before[head] === after[head])
            ++head
        if (splitsPair(after, head))
            --head
        let end = 0
        while (end < shorter - head && before[before.length - 1 - end] === after[after.length - 1 - end])
            ++end
        if (splitsPair(after, after.length - end))
            --end
        return after.substring(head, after.length - end)
    }

    function check() {
        const edit = target.text
        if (edit === acceptedText) {
            noteSelection()
            return
        }
        // A deletion of half a character takes the other half with it.
        const whole = wholeCharacters(edit, target.cursorPosition)
        const text = whole.text
        const insertedText = insertion(acceptedText, text)
        if (insertedText === "" && target.preeditText !== "")
            return
        if (insertedText !== "" && !accepts(acceptedText.length, insertedText.length, insertedText, text)) {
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
        if (text !== edit) {
            const cursor = target.cursorPosition - whole.before
            target.text = text
            target.cursorPosition = cursor
        }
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
        function onCursorPositionChanged() { guard.keepWholeCharacters(); guard.noteSelection() }
    }
}
