import QtQuick
import QtWebEngine
import Kelo.Frame
import Kelo.Discovery

// The in-app web page: the page under the bar, the 2-point progress bar (rgb(0,186,255)) on top.
Item {
    id: screen

    required property WebPageController controller

    // The page as the student sees it. A window the page opens (a link with target=_blank, a
    // window.open(), a form sent to a new window) is a real window of the engine's, so the engine
    // itself gives it its opener, method, body and referrer as the page asked; the app has one
    // page, so that window is shown in this view's place, over the page that opened it, which
    // lives on hidden so its scripts can still reach the window. The window's close shows its
    // opener again. Only the shown window reports to the controller, and the app loads into it.
    Item {
        id: webView
        objectName: "webView"
        anchors.fill: parent
        // The engine views, the shown one last.
        property var windows: []
        readonly property Item shown: windows.length > 0 ? windows[windows.length - 1] : null
        // What the shown page reads, so the walk and the tests can check a page by its words (the
        // page itself is drawn by the web engine, outside the item tree).
        readonly property string text: shown ? shown.text : ""
        readonly property url url: shown ? shown.url : ""
        readonly property string title: shown ? shown.title : ""

        function open(request) {
            const view = windowComponent.createObject(webView)
            request.openIn(view)
            // A window opened with no address comes marked as blocked, as an address the engine
            // will not open does: the script that opened it may still give it one (or write it), so
            // it is kept, hidden, and shown once it goes to an address; one that never does leaves
            // the page as it is.
            if (request.requestedUrl.toString() === "about:blank#blocked")
                view.waiting = true
            else
                show(view)
        }
        function show(view) {
            const list = windows.filter(w => w !== view)
            list.push(view)
            windows = list
            // What the controller heard of the page now hidden is over for the student.
            if (!view.loading)
                screen.controller.webViewDidFinishLoad(view.url)
        }
        // An address the app opens goes to the shown window; one the page opened gets a view of its
        // own for it, in that window's place: in the window the engine made, the address opened
        // afresh behind a dropped redirect was at times ended with the dropped load and never
        // finished.
        function load(url) {
            const view = shown
            if (view === windows[0]) {
                view.url = url
                return
            }
            const fresh = windowComponent.createObject(webView)
            windows = windows.map(w => w === view ? fresh : w)
            view.destroy()
            fresh.url = url
        }
        function close(view) {
            if (view.waiting) {
                view.destroy()
                return
            }
            // The app's own page stays: only a window the page opened closes.
            if (windows.length < 2 || view === windows[0])
                return
            const wasShown = view === shown
            windows = windows.filter(w => w !== view)
            view.destroy()
            if (wasShown && !shown.loading)
                screen.controller.webViewDidFinishLoad(shown.url)
        }

        Component.onCompleted: {
            const first = windowComponent.createObject(webView)
            windows = [first]
            // The header rule goes on the profile before the first request leaves.
            screen.controller.installRequestInterceptor(first.profile)
            first.url = screen.controller.url
        }
    }

    Component {
        id: windowComponent
        WebEngineView {
            id: view
            anchors.fill: parent
            backgroundColor: "transparent"
            visible: view === webView.shown
            property string text: ""
            readonly property bool isShown: view === webView.shown
            // Opened with no address and not shown until it goes to one.
            property bool waiting: false
            onNewWindowRequested: request => webView.open(request)
            onWindowCloseRequested: webView.close(view)
            onNavigationRequested: request => {
                if (waiting && request.isMainFrame) {
                    waiting = false
                    webView.show(view)
                }
                // A hidden opener's own loads are never shown and, not being the app's loads, carry
                // nothing of the session.
                if (!isShown)
                    return
                const redirect = request.navigationType === WebEngineNavigationRequest.RedirectNavigation
                if (!screen.controller.acceptNavigation(request.url, redirect, request.isMainFrame))
                    request.reject()
            }
            // A javascript: link aimed at a new window runs in its page, as the page means it to:
            // the engine would only open a blocked window for it. The link is followed in the page
            // once its own click handlers have had their say; every other link is left to the engine.
            Component.onCompleted: {
                const script = WebEngine.script()
                script.name = "scriptLinksRunInThePage"
                script.injectionPoint = WebEngineScript.DocumentCreation
                script.worldId = WebEngineScript.MainWorld
                script.runsOnSubFrames = true
                script.sourceCode = "addEventListener('click', e => {"
                    + "const a = e.target instanceof Element ? e.target.closest('a[href]') : null;"
                    + "if (!a || a.protocol !== 'javascript:') return;"
                    + "const name = a.target || (document.querySelector('base[target]') || {}).target || '';"
                    + "if (['', '_self', '_parent', '_top'].includes(name.toLowerCase())"
                    + "    || document.querySelector('iframe[name=\"' + CSS.escape(name) + '\"]')) return;"
                    + "const follow = ev => {"
                    + "  a.removeEventListener('click', follow);"
                    + "  if (ev !== e || ev.defaultPrevented) return;"
                    + "  ev.preventDefault();"
                    + "  location.href = a.href;"
                    + "};"
                    + "a.addEventListener('click', follow);"
                    + "}, true);"
                userScripts.insert(script)
            }
            onLoadingChanged: request => {
                if (request.status === WebEngineView.LoadStartedStatus)
                    view.text = ""
                else if (request.status === WebEngineView.LoadSucceededStatus)
                    runJavaScript("document.body ? document.body.innerText : ''", result => {
                        view.text = typeof result === "string" ? result : ""
                    })
                if (!isShown)
                    return
                if (request.status === WebEngineView.LoadStartedStatus)
                    screen.controller.webViewDidStartLoad()
                else if (request.status === WebEngineView.LoadSucceededStatus)
                    screen.controller.webViewDidFinishLoad(request.url)
                // A stopped load (window.stop(), a dropped navigation) is over as a finished one is.
                else if (request.status === WebEngineView.LoadStoppedStatus)
                    screen.controller.webViewDidFinishLoad(request.url)
                else if (request.status === WebEngineView.LoadFailedStatus)
                    screen.controller.didFailLoadWithError(request.url)
            }
        }
    }
    Connections {
        target: screen.controller
        function onWebViewLoadRequested(url) { webView.load(url) }
    }
    Rectangle {
        objectName: "progressView"
        width: parent.width * screen.controller.progress
        height: 2
        color: "#00BAFF"
        visible: screen.controller.progress > 0
    }
}
