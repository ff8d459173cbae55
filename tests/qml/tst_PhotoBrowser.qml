import QtQuick
import QtTest
import Kelo.Frame
import Kelo.Tasks

// The photo browser in the app's window: a sideways swipe pages, and a grid cell's selection
// button selects as the finger goes down.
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
