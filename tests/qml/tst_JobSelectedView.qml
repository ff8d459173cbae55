import QtQuick
import QtTest
import Kelo.Frame
import Kelo.Discovery

// The jobs tab's filter drop-down: rows tick, the panel keeps its taps, a tap beside it closes it
// without confirming anything.
Item {
    id: root
    width: 375
    height: 574

    JobSelectedState { id: filterState }

    Component {
        id: dropDown
        JobSelectedView { panelState: filterState }
    }

    SignalSpy {
        id: confirmed
        target: filterState
        signalName: "confirmed"
    }

    TestCase {
        name: "JobSelectedView"
        when: windowShown

        function test_tapBesideClosesWithoutConfirming() {
            filterState.setSelectedArr([])
            filterState.setItemArr([{ id: 1, name: "传单派发" }, { id: 3, name: "促销导购" }, { id: 12, name: "家教" }])
            filterState.setSelectedAllBtnTitle("全部")
            filterState.showFromView()
            const view = createTemporaryObject(dropDown, root)
            verify(view)
            waitForRendering(view)
            compare(view.height, 534)
            const panel = findChild(view, "selectedPanel")
            compare(panel.width, 290)
            compare(panel.height, 3 * 40 + 95)

            // A row ticks; a tap on the panel's own background keeps it open.
            const list = findChild(view, "selectedTableView")
            mouseClick(list, 100, 60)
            compare(filterState.selectedArr.length, 1)
            compare(filterState.selectedArr[0].id, 3)
            mouseClick(panel, 10, panel.height - 5)
            verify(filterState.shown)
            // The all entry ticks every row.
            mouseClick(findChild(view, "selectedAllBtn"))
            verify(filterState.allSelected)
            compare(filterState.selectedArr.length, 3)

            // Beside the panel: closed, nothing confirmed.
            mouseClick(view, 5, 5)
            verify(!filterState.shown)
            verify(!view.visible)
            compare(confirmed.count, 0)
        }
    }
}
