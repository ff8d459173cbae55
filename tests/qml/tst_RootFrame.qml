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

        function shadowRings() {
            const rings = []
            const children = content().children
            for (let i = 0; i < children.length; ++i)
                if (children[i].objectName === "contentShadow")
                    rings.push(children[i])
            return rings
        }

        // The moved content casts soft cyan rings, widest and faintest outside; none while it is home.
        function test_movedContentCastsItsShadow() {
            const rings = shadowRings()
            compare(rings.length, 6)
            for (let i = 0; i < rings.length; ++i)
                compare(rings[i].visible, false)
            frame.presentLeftMenuViewController()
            tryCompare(content(), "x", Math.round(top.width * 0.7))
            for (let i = 0; i < rings.length; ++i) {
                verify(rings[i].visible)
                compare(String(rings[i].border.color), "#00ffff")
            }
            const inner = rings[0]
            const outer = rings[5]
            compare(outer.x, -12)
            compare(outer.y, -12)
            compare(outer.width, top.width + 24)
            compare(inner.x, -2)
            fuzzyCompare(inner.opacity, 0.6 * 0.35, 0.001)
            verify(outer.opacity < inner.opacity)
            frame.hideMenuViewController()
            tryCompare(content(), "x", 0)
            compare(rings[0].visible, false)
        }

        // The selected tab's title is drawn orange, the others grey; a tap moves the colour.
        function test_selectedTabTitleIsOrange() {
            const orange = "#fe791e"
            const grey = "#858585"
            for (let i = 0; i < 4; ++i)
                compare(String(findChild(tabItem(i), "tabTitle").color), i === 0 ? orange : grey)
            mouseClick(tabItem(2))
            for (let i = 0; i < 4; ++i)
                compare(String(findChild(tabItem(i), "tabTitle").color), i === 2 ? orange : grey)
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
