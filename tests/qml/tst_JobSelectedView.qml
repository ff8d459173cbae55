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

    JobSelectedState { id: panelState }

    Component {
        id: dropDown
        JobSelectedView { panelState: panelState }
    }

    SignalSpy {
        id: confirmed
        target: panelState
        signalName: "confirmed"
    }

    TestCase {
        name: "JobSelectedView"
        when: windowShown

        function test_tapBesideClosesWithoutConfirming() {
            panelState.setSelectedArr([])
            panelState.setItemArr([{ id: 1, name: "传单派发" }, { id: 3, name: "促销导购" }, { id: 12, name: "家教" }])
            panelState.setSelectedAllBtnTitle("全部")
            panelState.showFromView()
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
            compare(panelState.selectedArr.length, 1)
            compare(panelState.selectedArr[0].id, 3)
            mouseClick(panel, 10, panel.height - 5)
            verify(panelState.shown)
            // The all entry ticks every row.
            mouseClick(findChild(view, "selectedAllBtn"))
            verify(panelState.allSelected)
            compare(panelState.selectedArr.length, 3)

            // Beside the panel: closed, nothing confirmed.
            mouseClick(view, 5, 5)
            verify(!panelState.shown)
            verify(!view.visible)
            compare(confirmed.count, 0)
        }
    }
}
