import QtQuick
import QtTest
import Kelo.Frame

Item {
    id: root
    width: 375
    height: 600

    RefreshHeaderState { id: headerState }
    RefreshFooterState { id: footerState }

    ListView {
        id: list
        width: 375
        height: 400
        model: 20
        delegate: Rectangle {
            required property int index
            width: 375
            height: 50
            color: index % 2 ? "white" : "#EEEEEE"
        }
    }
    MyRefreshHeader { id: header; list: list; refresh: headerState }
    MyRefreshFooter { id: footer; list: list; refresh: footerState }

    SignalSpy { id: refreshSpy; target: headerState; signalName: "refreshRequested" }
    SignalSpy { id: loadMoreSpy; target: footerState; signalName: "loadMoreRequested" }

    TestCase {
        name: "MyRefreshControls"
        when: windowShown

        function init() {
            headerState.endRefreshing()
            footerState.endRefreshing()
            list.model = 20
            list.positionViewAtBeginning()
            tryCompare(list, "topMargin", 0)
            refreshSpy.clear()
            loadMoreSpy.clear()
        }

        function pullDown(distance) {
            var seen = []
            mousePress(list, 180, 40)
            for (var dy = 10; dy <= distance; dy += 10) {
                mouseMove(list, 180, 40 + dy, 16)
                if (seen[seen.length - 1] !== headerState.state)
                    seen.push(headerState.state)
            }
            mouseRelease(list, 180, 40 + distance, Qt.LeftButton, Qt.NoModifier, 16)
            if (seen[seen.length - 1] !== headerState.state)
                seen.push(headerState.state)
            return seen
        }

        function test_pullPastThresholdRefreshesOnce() {
            var seen = pullDown(220)
            compare(seen, [RefreshControlState.Idle, RefreshControlState.Pulling, RefreshControlState.Refreshing])
            compare(refreshSpy.count, 1)
            verify(headerState.animating)
            // The header stays in view while the page loads.
            compare(list.topMargin, 44)
            tryCompare(list, "contentY", list.originY - 44, 2000)
            verify(findChild(header, "refreshDots").running)

            // Pulling again while it refreshes starts nothing.
            pullDown(220)
            compare(refreshSpy.count, 1)

            headerState.endRefreshing()
            compare(headerState.state, RefreshControlState.Idle)
            verify(!headerState.animating)
            tryCompare(list, "topMargin", 0, 2000)
        }

        function test_shortPullDoesNotRefresh() {
            var seen = pullDown(20)
            compare(refreshSpy.count, 0)
            compare(headerState.state, RefreshControlState.Idle)
        }

        function test_reachingTheEndLoadsMoreOnce() {
            verify(!findChild(footer, "stateLabel").visible)
            list.positionViewAtEnd()
            list.contentY += 1
            compare(loadMoreSpy.count, 1)
            compare(footerState.state, RefreshControlState.Refreshing)
            verify(findChild(footer, "loadMoreDots").visible)
            verify(!findChild(footer, "stateLabel").visible)
            list.contentY -= 10
            list.contentY += 10
            compare(loadMoreSpy.count, 1)

            // The next page comes in and the list grows; its end loads the page after.
            list.model = 30
            footerState.endRefreshing()
            list.positionViewAtEnd()
            list.contentY += 1
            compare(loadMoreSpy.count, 2)

            // The last page: "no more data" shows and stops loading.
            footerState.endRefreshingWithNoMoreData()
            verify(findChild(footer, "stateLabel").visible)
            compare(findChild(footer, "stateLabel").text, "vez已没有更多数据")
            verify(findChild(footer, "noMoreDataLine").visible)
            list.positionViewAtBeginning()
            list.positionViewAtEnd()
            list.contentY += 1
            compare(loadMoreSpy.count, 2)

            // A reload of page 1 resets it.
            footerState.resetNoMoreData()
            verify(!findChild(footer, "stateLabel").visible)
            list.contentY -= 20
            list.contentY += 20
            compare(loadMoreSpy.count, 3)
        }

        function test_detachedFooterLoadsNothing() {
            footerState.attached = false
            compare(list.bottomMargin, 0)
            list.positionViewAtEnd()
            list.contentY -= 5
            list.contentY += 5
            compare(loadMoreSpy.count, 0)
            verify(!footer.visible)
            footerState.attached = true
            compare(list.bottomMargin, 49)
        }
    }
}
