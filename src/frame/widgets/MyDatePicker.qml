import QtQuick
import Kelo.Frame

// The day picker pop-up declared by a QML screen over its own area: a dimmed layer (a tap on it
// closes without a result) and the picker's box. Bound to its own state, picker.show() shows it
// here; a controller's picker shows in the window's pop-up slot instead.
Item {
    id: overlay

    property DatePickerState picker: DatePickerState {}

    objectName: "datePicker"
    anchors.fill: parent
    z: 2000
    opacity: 0
    visible: opacity > 0
    states: State {
        name: "shown"
        when: overlay.picker.shown
        PropertyChanges { target: overlay; opacity: 1 }
    }
    transitions: Transition { NumberAnimation { property: "opacity"; duration: 300 } }

    Component.onCompleted: if (picker) picker.attachView()
    Component.onDestruction: if (picker) picker.detachView()

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.6
    }
    MouseArea {
        objectName: "dismissArea"
        anchors.fill: parent
        enabled: overlay.picker.shown
        onClicked: overlay.picker.tapOutside()
    }
    MyDatePickerBox {
        anchors.fill: parent
        popup: overlay.picker
    }
}
