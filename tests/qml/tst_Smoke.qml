import QtQuick
import QtTest

TestCase {
    name: "Smoke"
    function test_rendersChinese() {
        var label = Qt.createQmlObject('import QtQuick; Text { text: "青禾兼职" }', this)
        verify(label.implicitWidth > 0)
        label.destroy()
    }
}
