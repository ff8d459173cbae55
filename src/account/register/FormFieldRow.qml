import QtQuick
import QtQuick.Controls
import Kelo.Frame

// One white form row: a label on the left and a text field filling the rest, with a line below.
// The screen's controller gets every edit (edited) and the Return key (accepted). The field's edits
// go through a length guard: `accepts` may refuse one whole, and no edit leaves half a character.
Rectangle {
    id: row

    property string label
    property string placeholder
    property string fieldName
    property string text
    property bool secret: false
    property int inputHints: Qt.ImhNone
    property alias field: input
    // The guard's rule: (currentLength, insertedLength, insertedText, resultText) => whether the edit goes in.
    property var accepts: function (currentLength, insertedLength, insertedText, resultText) { return true }
    // What sits right of the field (the resend button), rightWidth wide.
    property alias rightComponent: rightSlot.sourceComponent
    property real rightWidth: 0

    signal edited(string text)
    signal accepted()

    function focusField() { input.forceActiveFocus() }

    width: parent ? parent.width : 375
    height: 50
    color: "white"

    Text {
        id: caption
        x: 15
        width: 70
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: row.label
        font.pixelSize: 15
        color: "#333333"
    }
    TextField {
        id: input
        objectName: row.fieldName
        anchors.left: caption.right
        anchors.right: rightSlot.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        background: Item {}
        leftPadding: 0
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: 15
        placeholderText: row.placeholder
        echoMode: row.secret ? TextInput.Password : TextInput.Normal
        inputMethodHints: row.inputHints
        onAccepted: row.accepted()
    }
    LengthGuard {
        target: input
        text: row.text
        accepts: row.accepts
        onEdited: (text) => row.edited(text)
    }
    // Sized by what it loads (nothing: no width).
    Loader {
        id: rightSlot
        anchors.right: parent.right
        anchors.rightMargin: row.rightWidth > 0 ? 15 : 0
        anchors.verticalCenter: parent.verticalCenter
    }
    Rectangle {
        x: 15
        anchors.bottom: parent.bottom
        width: parent.width - 15
        height: 1
        color: "#F0F0F0"
    }
}
