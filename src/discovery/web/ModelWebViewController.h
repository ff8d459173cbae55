#pragma once
// The in-app web page: one address under the navigation bar, with a 2-point progress bar at the
// top. The bar climbs 0.005 every 0.005 s from each start of a load; it holds at 0.95 while the page
// is slow, goes back to 0 when the load finishes, and after a failed load climbs once more and
// drops to 0 (after the hold, a failure ends it at once); a stopped load ends like a finished one.
// A window the page opens (a link, a script, a form) is shown in this page's place, as the page
// made it, until it closes; only the shown window reports here. The timer is the page's child and
// stops with it. The version and login headers go on the app's own load of the page only, and only to the
// marketplace's own servers (WebRequestHeaders); a load that began on our servers and is redirected
// elsewhere is stopped and opened afresh there.
#include "WebRequestHeaders.h"
#include "WebViewBackend.h"
#include "base/ModelViewController.h"

#include <QTimer>
#include <QUrl>
#include <functional>

namespace kelo {

class ModelWebViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(WebPageController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool progressTimerRunning READ isProgressTimerRunning NOTIFY progressChanged)
public:
    static constexpr double kStep = 0.005;
    static constexpr int kTickMs = 5;
    static constexpr double kHold = 0.95;

    Q_INVOKABLE explicit ModelWebViewController(QObject *parent = nullptr);
    // The page of that address, loading at once.
    static ModelWebViewController *initWithURL(const QUrl &url);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);

    // The web view behind the page (default: the one the QML view drives). Not owned.
    void setBackend(WebViewBackend *backend);
    WebViewBackend *backend() const { return m_backend; }
    QuickWebViewBackend *quickBackend() const { return m_quickBackend; }

    // Tests: a clock of their own; `control` is told when the timer would run or pause, and the
    // test calls progressTimerAction itself.
    void setManualClock(std::function<void(bool running)> control);

    // --- the view's notices
    // A navigation of the page or of one of its frames is about to go out (a redirected leg too);
    // false: the view drops it.
    Q_INVOKABLE bool acceptNavigation(const QUrl &url, bool redirect, bool mainFrame);
    // `url`: the address the view says the load ended at.
    Q_INVOKABLE void webViewDidStartLoad();
    Q_INVOKABLE void webViewDidFinishLoad(const QUrl &url = QUrl());
    Q_INVOKABLE void didFailLoadWithError(const QUrl &url = QUrl());
    Q_INVOKABLE void progressTimerAction();

    double progress() const { return m_progress; }
    bool isProgressTimerRunning() const { return m_timerRunning; }

    // The headers a request of this page gets (by the interceptor of the view's profile).
    static HeaderList headersFor(const WebRequest &request);
    // Puts the header rule on the profile of the page's view (a WebEngineView's `profile`).
    Q_INVOKABLE void installRequestInterceptor(QObject *profile);

signals:
    void urlChanged();
    void progressChanged();
    // The view is to load that address (the QML view follows it).
    void webViewLoadRequested(const QUrl &url);

private:
    void setTimerRunning(bool running);
    // Opens the address of a dropped redirect once the view tells that the load ending at it has
    // ended.
    void openAfterDroppedLoad(const QUrl &endedAt);
    void setProgress(double progress);

    QUrl m_url;
    QUrl m_loadStart; // where the current main-frame load began
    QUrl m_afterDroppedLoad; // where a dropped redirect was going, opened once its load has ended
    QuickWebViewBackend *m_quickBackend = nullptr;
    WebViewBackend *m_backend = nullptr;
    QTimer *m_timer = nullptr;
    std::function<void(bool)> m_manualClock;
    bool m_timerRunning = false;
    double m_progress = 0;
    int m_ticks = 0; // the bar counts whole steps, so 190 ticks make exactly 0.95
};

} // namespace kelo
