import QtQuick
import Kelo.Frame

// The day picker pop-up over the whole window: a dimmed layer (a tap on it closes without a result)
// and a white 250 x 260 box with the title, the year / month / day wheels and "确认".
// A controller shows it through DatePickerState.show(); a QML screen may also declare one bound to
// its own state and call picker.show().
Item {
    id: popup

    property DatePickerState picker: DatePickerState {}

    objectName: "datePicker"
    anchors.fill: parent
    z: 2000
    opacity: 0
    visible: opacity > 0
    states: State {
        name: "shown"
        when: popup.picker.shown
        PropertyChanges { target: popup; opacity: 1 }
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
        enabled: popup.picker.shown
        onClicked: popup.picker.dismissView()
    }
    Rectangle {
        id: box
        objectName: "datePickerBox"
        anchors.centerIn: parent
        width: 250
        height: 260
        radius: 5
        color: "white"

        // Taps inside the box never reach the dimmed layer.
        MouseArea { anchors.fill: parent }

        Text {
            objectName: "titleLabel"
            width: 250
            height: 40
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: popup.picker.title
            color: "#858585"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 15
        }
        Item {
            id: wheels
            y: 40
            width: 250
            height: 160

            // The selection indicator: the band of the chosen rows.
            Rectangle { y: (wheels.height - 35) / 2; width: parent.width; height: 1; color: "#DDDDDD" }
            Rectangle { y: (wheels.height + 35) / 2; width: parent.width; height: 1; color: "#DDDDDD" }

            Row {
                anchors.fill: parent
                DatePickerWheel {
                    objectName: "yearWheel"
                    width: 100
                    height: wheels.height
                    rows: popup.picker.yearRows
                    selectedRow: popup.picker.yearRow
                    textAlignment: Text.AlignRight
                    onPicked: function(row) { popup.picker.selectRow(DatePickerState.YearWheel, row) }
                }
                DatePickerWheel {
                    objectName: "monthWheel"
                    width: 60
                    height: wheels.height
                    rows: popup.picker.monthRows
                    selectedRow: popup.picker.monthRow
                    onPicked: function(row) { popup.picker.selectRow(DatePickerState.MonthWheel, row) }
                }
                DatePickerWheel {
                    objectName: "dayWheel"
                    width: 90
                    height: wheels.height
                    rows: popup.picker.dayRows
                    selectedRow: popup.picker.dayRow
                    textAlignment: Text.AlignLeft
                    onPicked: function(row) { popup.picker.selectRow(DatePickerState.DayWheel, row) }
                }
            }
        }
        Rectangle {
            id: confirmBtn
            objectName: "confirmBtn"
            anchors.horizontalCenter: parent.horizontalCenter
            y: wheels.y + wheels.height + 10
            width: 150
            height: 40
            radius: 5
            color: confirmArea.pressed ? "#E56B14" : "#FE791E"
            Text {
                anchors.centerIn: parent
                text: "确认"
                color: "white"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
            }
            MouseArea {
                id: confirmArea
                anchors.fill: parent
                enabled: popup.picker.shown
                onClicked: popup.picker.confirmBtnAction()
            }
        }
    }
}
