import QtQuick
import QtTest
import Kelo.Frame
import Kelo.Tasks

// The photo browser in the app's window: a sideways swipe pages, a vertical drag carries the
// photos away, and a grid cell's selection button selects as the finger goes down.
Item {
    id: top
    width: 375
    height: 667

    WindowView { id: windowView }

    TestCase {
        name: "PhotoBrowser"
        when: windowShown

        function test_swipePages() {
            const browser = PhotoBrowserScreens.showPhotoBrowser(5, false)
            verify(browser)
            tryVerify(function() { return findChild(windowView, "pagingScrollView") !== null })
            const paging = findChild(windowView, "pagingScrollView")
            waitForRendering(windowView)
            compare(browser.currentIndex, 0)
            tryCompare(browser, "title", "1 of 5")
            // A finger moving leftwards over half a page.
            mousePress(paging, 320, 300)
            for (let x = 310; x >= 100; x -= 15) {
                mouseMove(paging, x, 300, 16)
            }
            mouseRelease(paging, 100, 300)
            tryCompare(browser, "currentIndex", 1)
            tryCompare(browser, "title", "2 of 5")
            tryCompare(paging, "contentX", 395)
        }

        function test_verticalDragCarriesThePhotosAway() {
            const browser = PhotoBrowserScreens.showPhotoBrowser(3, false, true)
            verify(browser)
            tryVerify(function() { return findChild(windowView, "pagingScrollView") !== null })
            const paging = findChild(windowView, "pagingScrollView")
            waitForRendering(windowView)
            // A short drag: the photos follow and fade, then come back.
            mousePress(windowView, 180, 300)
            for (let y = 305; y <= 340; y += 5)
                mouseMove(windowView, 180, y, 40)
            verify(browser.dismissDragOffset > 0)
            verify(browser.dismissFade < 1)
            mouseRelease(windowView, 180, 340, Qt.LeftButton, Qt.NoModifier, 400)
            tryCompare(browser, "dismissDragOffset", 0)
            compare(browser.currentIndex, 0)
            // A long one closes the browser.
            mousePress(windowView, 180, 200)
            for (let y = 215; y <= 420; y += 15)
                mouseMove(windowView, 180, y, 16)
            mouseRelease(windowView, 180, 420)
            tryVerify(function() { return findChild(windowView, "pagingScrollView") === null })
        }

        function test_gridButtonSelectsOnTouchDown() {
            const browser = PhotoBrowserScreens.showPhotoBrowser(6, true)
            verify(browser)
            tryVerify(function() { return findChild(windowView, "photoGrid") !== null })
            tryCompare(browser, "title", "选择上传图片")
            let button = null
            tryVerify(function() {
                button = findChild(windowView, "gridSelectButton")
                return button !== null && button.visible
            })
            waitForRendering(windowView)
            mousePress(button, 22, 22)
            compare(PhotoBrowserScreens.selectedCount(), 1)
            mouseRelease(button, 22, 22)
            compare(PhotoBrowserScreens.selectedCount(), 1)
            verify(browser.grid !== null) // the tap on the button opens no page
        }
    }
}
