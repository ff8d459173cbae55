import QtQuick
import QtTest
import Kelo.Frame

// The bars draw what AppStyle says: changing the style changes the navigation bar and its
// translucent form at once.
Item {
    id: root
    width: 375
    height: 200

    NavigationBar {
        id: bar
        width: parent.width
        title: "职位详情"
        showsBack: true
    }

    TestCase {
        name: "NavigationBar"
        when: windowShown

        property color savedBar
        property color savedTitle
        property int savedSize

        function initTestCase() {
            savedBar = AppStyle.navigationBarColor
            savedTitle = AppStyle.navigationTitleColor
            savedSize = AppStyle.navigationTitlePixelSize
        }
        function cleanup() {
            AppStyle.navigationBarColor = savedBar
            AppStyle.navigationTitleColor = savedTitle
            AppStyle.navigationTitlePixelSize = savedSize
            bar.translucent = false
        }

        function test_styleIsWhatTheBarDraws() {
            const title = findChild(bar, "navTitle")
            compare(bar.color, Qt.color("white"))
            compare(title.color, Qt.color("black"))
            compare(title.font.pixelSize, 18)
            verify(title.font.bold)
            compare(bar.height, 44)

            AppStyle.navigationBarColor = "#00BAFF"
            AppStyle.navigationTitleColor = "#FE791E"
            AppStyle.navigationTitlePixelSize = 20
            compare(bar.color, Qt.color("#00BAFF"))
            compare(title.color, Qt.color("#FE791E"))
            compare(title.font.pixelSize, 20)
            // The drawn pixels follow too.
            waitForRendering(bar)
            const image = grabImage(bar)
            verify(Qt.colorEqual(image.pixel(2, 2), "#00BAFF"))
        }

        function test_translucentBarIsBlackWithAWhiteTitle() {
            bar.translucent = true
            const title = findChild(bar, "navTitle")
            compare(bar.color, AppStyle.translucentBarColor)
            verify(bar.color.a < 1)
            compare(title.color, Qt.color("white"))
            verify(!findChild(bar, "navBarLine").visible)
        }
    }
}
