import QtQuick
import Kelo.Frame

// The date picker's white 250 x 260 box (the title, the year / month / day wheels and "确认"),
// centred in the area it is given: the window's pop-up slot over the dimmed window, or
// MyDatePicker.qml for a QML screen that declares its own picker.
Item {
    id: area

    required property DatePickerState popup

    Rectangle {
        id: box

        readonly property DatePickerState popup: area.popup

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
            textFormat: Text.PlainText
            text: box.popup.title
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
                    rows: box.popup.yearRows
                    selectedRow: box.popup.yearRow
                    textAlignment: Text.AlignRight
                    onPicked: function(row) { box.popup.selectRow(DatePickerState.YearWheel, row) }
                }
                DatePickerWheel {
                    objectName: "monthWheel"
                    width: 60
                    height: wheels.height
                    rows: box.popup.monthRows
                    selectedRow: box.popup.monthRow
                    onPicked: function(row) { box.popup.selectRow(DatePickerState.MonthWheel, row) }
                }
                DatePickerWheel {
                    objectName: "dayWheel"
                    width: 90
                    height: wheels.height
                    rows: box.popup.dayRows
                    selectedRow: box.popup.dayRow
                    textAlignment: Text.AlignLeft
                    onPicked: function(row) { box.popup.selectRow(DatePickerState.DayWheel, row) }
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
                enabled: box.popup.shown
                onClicked: box.popup.confirmBtnAction()
            }
        }
    }
}
