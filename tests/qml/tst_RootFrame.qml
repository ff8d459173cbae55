import QtQuick
import QtTest
import Kelo.Frame

// The root frame in the app's window: the side menu opens from a tab page's menu button and by a
// sideways drag on the content where the pan is on, and cannot be dragged open on the Mine tab.
Item {
    id: top
    width: 375
    height: 667

    WindowView { id: windowView }

    TestCase {
        id: test
        name: "RootFrame"
        when: windowShown

        property var frame: null

        function content() { return findChild(windowView, "sideMenuContent") }
        function tabItem(index) { return findChild(windowView, "tabItem" + index) }
        function dragOpen() { mouseDrag(content(), 30, 300, 240, 0) }

        function init() {
            frame = RootScreens.showRootFrame()
            verify(frame)
            tryVerify(function() { return content() !== null && tabItem(3) !== null })
            waitForRendering(windowView)
            compare(frame.menuVisible, false)
        }

        function test_menuButtonOpensAndATapClosesIt() {
            const button = findChild(windowView, "sideMenuButton")
            verify(button)
            mouseClick(button)
            compare(frame.menuVisible, true)
            tryCompare(content(), "x", Math.round(top.width * 0.7))
            verify(findChild(windowView, "sideMenuHost").visible)
            // A tap on the moved content closes the menu.
            mouseClick(content(), 30, 300)
            compare(frame.menuVisible, false)
            tryCompare(content(), "x", 0)
        }

        function test_sidewaysDragOpensWherePanIsOn() {
            compare(frame.panGestureEnabled, true)
            dragOpen()
            tryCompare(frame, "menuVisible", true)
            tryCompare(content(), "x", Math.round(top.width * 0.7))
            // A drag back closes it.
            mouseDrag(content(), 40, 300, -240, 0)
            tryCompare(frame, "menuVisible", false)
            // A short drag falls back closed.
            mouseDrag(content(), 30, 300, 40, 0)
            wait(50)
            compare(frame.menuVisible, false)
        }

        function test_noDragOnTheMineTab() {
            mouseClick(tabItem(3))
            compare(frame.contentViewController.selectedIndex, 3)
            compare(frame.panGestureEnabled, false)
            dragOpen()
            wait(100)
            compare(frame.menuVisible, false)
            compare(content().x, 0)

            // Another tab switches the pan on again.
            mouseClick(tabItem(1))
            compare(frame.panGestureEnabled, true)
            dragOpen()
            tryCompare(frame, "menuVisible", true)
        }
    }
}
