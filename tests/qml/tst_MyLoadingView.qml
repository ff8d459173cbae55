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
            list.x = 0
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

        // Each dot is round at every size of its pulse and wherever the overlay's centring puts it,
        // as the software renderer draws it: the corners of the box a dot covers stay clear (a
        // small rounded rectangle drawn scaled came out square at some sizes).
        function test_dotsAreRoundAtEverySize() {
            loadingState.showWithLoadingStatus(0)
            tryCompare(overlay, "opacity", 1)
            const indicator = findChild(overlay, "loadingDots")
            verify(indicator.running)
            // How much of the dot's colour a pixel shows, on the white background: by the
            // channel in which the dot's colour is furthest from white.
            const coverage = (image, x, y, colour) => {
                const c = image.pixel(x, y)
                const channels = [[c.r, colour.r], [c.g, colour.g], [c.b, colour.b]]
                channels.sort((a, b) => a[1] - b[1])
                return (1 - channels[0][0]) / (1 - channels[0][1])
            }
            let checked = 0
            for (let shift = 0; shift < 4; ++shift) {
                list.x = shift * 0.25
                for (let step = 0; step < 24; ++step) {
                    // The pulse stopped at a point of its cycle, for one picture.
                    indicator.phase = step / 24
                    const image = grabImage(root)
                    for (let i = 0; i < indicator.count; ++i) {
                        const dot = findChild(indicator, "pulsingDot" + i)
                        const colour = Qt.color(indicator.colors[i])
                        const box = dot.mapToItem(root, 0, 0)
                        const share = (x, y) => coverage(image, x, y, colour) / dot.opacity
                        let left = 1e9, right = -1, top = 1e9, bottom = -1
                        for (let y = Math.floor(box.y) - 1; y <= Math.ceil(box.y + dot.height); ++y) {
                            for (let x = Math.floor(box.x) - 1; x <= Math.ceil(box.x + dot.width); ++x) {
                                if (share(x, y) > 0.3) {
                                    left = Math.min(left, x); right = Math.max(right, x)
                                    top = Math.min(top, y); bottom = Math.max(bottom, y)
                                }
                            }
                        }
                        verify(right >= left, "dot " + i + " is drawn")
                        if (right - left + 1 < 6)
                            continue // too small for a corner to tell
                        ++checked
                        for (const [x, y] of [[left, top], [right, top], [left, bottom], [right, bottom]])
                            verify(share(x, y) <= 0.3, "dot " + i + " at " + dot.width.toFixed(2) + " has a corner at " + x + "," + y)
                    }
                }
            }
            verify(checked > 50)
        }

        function test_hideFadesOut() {
            loadingState.showWithLoadingStatus(0)
            tryCompare(overlay, "visible", true)
            loadingState.hidden()
            tryCompare(overlay, "visible", false, 1000)
        }
    }
}
