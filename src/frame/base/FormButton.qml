import QtQuick

// The one action button of a form screen, styled by the form's condition: valid → accent with a
// white title and touchable; not valid → grey with a grey title and untouchable.
Rectangle {
    id: button

    property string text
    property bool valid: false

    signal clicked()

    implicitWidth: 300
    implicitHeight: 44
    radius: 4
    color: valid ? (area.pressed ? "#E56A12" : "#FE791E") : "#D1D1D1"

    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: button.text
        color: button.valid ? "white" : "#858585"
        font.pixelSize: 17
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: button.valid
        onClicked: button.clicked()
    }
}
