import QtQuick
import QtTest
import Kelo.Frame

Item {
    id: root
    width: 375
    height: 667

    MyDatePicker {
        id: popup
        picker: DatePickerState { id: pickerState; title: "出生年月" }
    }
    SignalSpy { id: confirmedSpy; target: pickerState; signalName: "confirmed" }
    SignalSpy { id: dismissedSpy; target: pickerState; signalName: "dismissed" }

    TestCase {
        name: "MyDatePicker"
        when: windowShown

        function init() {
            pickerState.startDate = "1970-01-01"
            pickerState.endDate = "2016-06-15"
            confirmedSpy.clear()
            dismissedSpy.clear()
        }

        function tapRow(wheelName, text) {
            var wheel = findChild(popup, wheelName)
            wait(200) // let the wheel settle on its row
            var row = findChild(wheel, "row_" + text)
            verify(row, "row " + text)
            mouseClick(row)
        }

        function test_returnsTheChosenDay() {
            pickerState.selectedDate = "1990-01-01"
            pickerState.show()
            tryCompare(popup, "opacity", 1)
            compare(findChild(popup, "titleLabel").text, "出生年月")
            compare(findChild(popup, "yearWheel").currentIndex, 20)
            tapRow("dayWheel", "03日")
            compare(pickerState.selectedDate, "1990-01-03")
            tapRow("monthWheel", "02月")
            compare(pickerState.selectedDate, "1990-02-03")
            mouseClick(findChild(popup, "confirmBtn"))
            compare(confirmedSpy.count, 1)
            compare(confirmedSpy.signalArguments[0][0], "1990-02-03")
            verify(!pickerState.shown)
            tryCompare(popup, "visible", false, 1000)
        }

        function test_clampsToTheRange() {
            pickerState.selectedDate = "2020-05-05"
            compare(pickerState.selectedDate, "2016-06-15")
            pickerState.selectedDate = "2016-05-20"
            pickerState.show()
            tryCompare(popup, "opacity", 1)
            tapRow("monthWheel", "07月")
            compare(pickerState.selectedDate, "2016-06-15")
            tryCompare(findChild(popup, "monthWheel"), "currentIndex", 5)
            mouseClick(findChild(popup, "confirmBtn"))
            compare(confirmedSpy.signalArguments[0][0], "2016-06-15")
        }

        function test_tapOutsideClosesWithoutResult() {
            pickerState.show()
            tryCompare(popup, "opacity", 1)
            mouseClick(popup, 10, 10)
            compare(dismissedSpy.count, 1)
            compare(confirmedSpy.count, 0)
            verify(!pickerState.shown)
            // A tap inside the box keeps it open.
            pickerState.show()
            mouseClick(findChild(popup, "titleLabel"))
            verify(pickerState.shown)
            pickerState.dismissView()
        }
    }
}
