import QtQuick
import QtTest
import Kelo.Frame

Item {
    id: root
    width: 375
    height: 600

    ListView {
        id: list
        x: 0
        y: 60
        width: 375
        height: 500
        model: 0
    }
    MyLoadingView {
        id: overlay
        host: list
        loading: LoadingViewState { id: loadingState }
    }
    SignalSpy { id: reloadSpy; target: loadingState; signalName: "reloadRequested" }

    TestCase {
        name: "MyLoadingView"
        when: windowShown

        function init() {
            loadingState.hidden()
            reloadSpy.clear()
        }

        function test_looks_data() {
            return [
                { tag: "loading", status: 0, dots: true, text: "", image: false },
                { tag: "no data", status: 1, dots: false, text: "vez，没有你想要的数据哦！", image: true },
                { tag: "failed", status: 2, dots: false, text: "vez，你的网络不给力哦！", image: true },
                { tag: "unknown", status: 5, dots: false, text: "vez，你的网络不给力哦！", image: true },
            ]
        }
        function test_looks(data) {
            loadingState.showWithLoadingStatus(data.status)
            tryCompare(overlay, "opacity", 1)
            compare(findChild(overlay, "loadingDots").visible, data.dots)
            compare(findChild(overlay, "loadedImageView").visible, data.image)
            compare(findChild(overlay, "loadedLabel").visible, data.image)
            if (data.image) {
                compare(findChild(overlay, "loadedLabel").text, data.text)
                tryCompare(findChild(overlay, "loadedImageView"), "status", Image.Ready)
            }
            // Shown without a reload callback there is no button (not even a dead one).
            verify(!findChild(overlay, "reloadBtn").visible)
        }

        function test_placementOverTheList() {
            loadingState.showWithLoadingStatus(1)
            compare(overlay.width, 200)
            compare(overlay.x, (375 - 200) / 2)
            compare(overlay.y, 60 + (500 - 200) / 2)
            loadingState.setTopInsert(44)
            loadingState.setTopInsert(44)
            compare(overlay.y, 60 + (500 - 200) / 2 + 88)
        }

        function test_reloadButtonCallsBack() {
            loadingState.showHandleReload()
            tryCompare(overlay, "opacity", 1)
            var button = findChild(overlay, "reloadBtn")
            verify(button.visible)
            compare(button.text, "点击重新加载")
            mouseClick(button)
            compare(reloadSpy.count, 1)
            mouseClick(button)
            compare(reloadSpy.count, 2)
            verify(loadingState.shown)

            // Retitled for the session-lost case.
            loadingState.loadedText = "vez，该帐号已在另一设备上登录！"
            loadingState.reloadTitle = "点击重新登录"
            compare(findChild(overlay, "loadedLabel").text, "vez，该帐号已在另一设备上登录！")
            compare(button.text, "点击重新登录")
        }

        function test_hideFadesOut() {
            loadingState.showWithLoadingStatus(0)
            tryCompare(overlay, "visible", true)
            loadingState.hidden()
            tryCompare(overlay, "visible", false, 1000)
        }
    }
}
