import QtQuick
import QtWebEngine
import Kelo.Frame
import Kelo.Discovery

// The in-app web page: the page under the bar, the 2-point progress bar (rgb(0,186,255)) on top.
Item {
    id: screen

    required property WebPageController controller

    WebEngineView {
        id: webView
        objectName: "webView"
        anchors.fill: parent
        backgroundColor: "transparent"
        // What the loaded page reads, so the walk and the tests can check a page by its words (the
        // page itself is drawn by the web engine, outside the item tree).
        property string text: ""
        Component.onCompleted: {
            // The header rule goes on the profile before the first request leaves.
            screen.controller.installRequestInterceptor(profile)
            url = screen.controller.url
        }
        // A link with target=_blank or a window.open(): the app has one page, so the new page
        // takes this view's place, as the opening page's own navigation (the opener its
        // initiator), so the same notices and header rules apply to it. The page navigates itself
        // rather than taking the engine's new window: in that window, the address opened afresh
        // behind a dropped redirect was at times ended with the dropped load (reported as failed,
        // without an error) and never finished.
        onNewWindowRequested: request => {
            const to = request.requestedUrl.toString()
            if (to !== "")
                runJavaScript("location.assign(" + JSON.stringify(to) + ")", WebEngineScript.ApplicationWorld)
        }
        onNavigationRequested: request => {
            const redirect = request.navigationType === WebEngineNavigationRequest.RedirectNavigation
            if (!screen.controller.acceptNavigation(request.url, redirect, request.isMainFrame))
                request.reject()
        }
        onLoadingChanged: request => {
            if (request.status === WebEngineView.LoadStartedStatus) {
                webView.text = ""
                screen.controller.webViewDidStartLoad()
            }
            else if (request.status === WebEngineView.LoadSucceededStatus) {
                screen.controller.webViewDidFinishLoad(request.url)
                runJavaScript("document.body ? document.body.innerText : ''", result => {
                    webView.text = typeof result === "string" ? result : ""
                })
            }
            // A stopped load (window.stop(), a dropped navigation) is over as a finished one is.
            else if (request.status === WebEngineView.LoadStoppedStatus)
                screen.controller.webViewDidFinishLoad(request.url)
            else if (request.status === WebEngineView.LoadFailedStatus)
                screen.controller.didFailLoadWithError(request.url)
        }
    }
    Connections {
        target: screen.controller
        function onWebViewLoadRequested(url) { webView.url = url }
    }
    Rectangle {
        objectName: "progressView"
        width: parent.width * screen.controller.progress
        height: 2
        color: "#00BAFF"
        visible: screen.controller.progress > 0
    }
}
