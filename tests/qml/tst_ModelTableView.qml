import QtQuick
import QtTest
import Kelo.Frame

// The grouped table look: gaps and section headers, the standard row's parts, separators between
// rows only, a screen's own row look, and taps by index path.
Item {
    id: root
    width: 375
    height: 667

    ModelTableView {
        id: table
        anchors.fill: parent
        rowNamePrefix: "r"
        tableHeader: Rectangle { objectName: "tableHeader"; height: 100; color: "orange" }
        sections: [
            [ { title: "账户信息", image: "", detail: "" }, { name: "我的收藏", detail: "3", detailColor: "#00BAFF" } ],
            { header: "关于", footer: "版本 1.0.0", rows: [ { title: "版本", detail: "1.0.0", disclosure: false },
                                                            { title: "不可点", enabled: false } ] }
        ]
    }
    SignalSpy { id: tapSpy; target: table; signalName: "rowTapped" }

    Component {
        id: ownRow
        Rectangle {
            property var row
            property int section
            property int index
            color: "white"
            Text { objectName: "ownText"; text: "自定义 " + row.title + " " + section + "/" + index }
        }
    }

    TestCase {
        name: "ModelTableView"
        when: windowShown

        function init() {
            table.rowDelegate = null
            tapSpy.clear()
        }

        function test_sectionsRowsAndTaps() {
            const header = findChild(table, "tableHeader")
            verify(header)
            const first = findChild(table, "r_0_0")
            verify(first)
            // Header, then the 10-point gap, then 44-point rows.
            compare(first.mapToItem(table, 0, 0).y, 110)
            compare(first.height, 44)
            const second = findChild(table, "r_0_1")
            compare(findChild(second, "rowTitle").text, "我的收藏")
            compare(findChild(second, "detail").text, "3")
            compare(findChild(second, "detail").color, Qt.color("#00BAFF"))
            verify(findChild(second, "disclosure").visible)
            const version = findChild(table, "r_1_0")
            verify(!findChild(version, "disclosure").visible)
            // The section with a header text gets a taller gap that shows the text.
            compare(findChild(table, "sectionHeader1").text, "关于")
            verify(version.mapToItem(table, 0, 0).y >= second.mapToItem(table, 0, 0).y + 44 + 30)

            mouseClick(second)
            compare(tapSpy.count, 1)
            compare(tapSpy.signalArguments[0][0], 0)
            compare(tapSpy.signalArguments[0][1], 1)
            mouseClick(version)
            compare(tapSpy.signalArguments[1][0], 1)
            compare(tapSpy.signalArguments[1][1], 0)
            // A disabled row takes no tap.
            mouseClick(findChild(table, "r_1_1"))
            compare(tapSpy.count, 2)
        }

        // The half-point separator under a row shows as a whole line on the software renderer too.
        function test_separatorShows() {
            const first = findChild(table, "r_0_0")
            waitForRendering(table)
            const image = grabImage(table)
            const bottom = first.mapToItem(table, 0, first.height).y
            for (const x of [table.separatorInset + 1, 200, table.width - 1])
                verify(Qt.colorEqual(image.pixel(x, bottom - 1), "#E5E5E5"), "at " + x + ": " + image.pixel(x, bottom - 1))
            verify(Qt.colorEqual(image.pixel(200, bottom - 2), "white"))
        }

        function test_ownRowLook() {
            table.rowDelegate = ownRow
            tryVerify(function() { return findChild(table, "ownText") !== null })
            const row = findChild(table, "r_1_0")
            compare(findChild(row, "ownText").text, "自定义 版本 1/0")
            mouseClick(row)
            compare(tapSpy.count, 1)
        }
    }
}
