#include "ModelWebViewController.h"

#include "WebRequestHeaders.h"
#include "base/Storyboard.h"
#include "store/ProjectUtilStore.h"

#include "WebEngineHooks.h"

#include <utility>

namespace kelo {

namespace {
constexpr int kHoldTicks = 190; // 0.95 in steps of 0.005
} // namespace

ModelWebViewController::ModelWebViewController(QObject *parent)
    : ModelViewController(parent), m_quickBackend(new QuickWebViewBackend(this)), m_backend(m_quickBackend),
      m_timer(new QTimer(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("ModelWebViewController")));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &ModelWebViewController::progressTimerAction);
    connect(m_quickBackend, &QuickWebViewBackend::urlRequested, this, &ModelWebViewController::webViewLoadRequested);
}

ModelWebViewController *ModelWebViewController::initWithURL(const QUrl &url)
{
    auto *page = new ModelWebViewController;
    page->setUrl(url);
    return page;
}

void ModelWebViewController::setUrl(const QUrl &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
    if (m_backend && url.isValid())
        m_backend->loadUrl(url);
}

void ModelWebViewController::setBackend(WebViewBackend *backend)
{
    m_backend = backend ? backend : m_quickBackend;
}

void ModelWebViewController::setManualClock(std::function<void(bool running)> control)
{
    m_timer->stop();
    m_manualClock = std::move(control);
}

HeaderList ModelWebViewController::headersFor(const WebRequest &request)
{
    return webRequestHeaders(request, ownServerBases(), ProjectUtil::getCurrentAppVersion(), ProjectUtil::getToken());
}

bool ModelWebViewController::acceptNavigation(const QUrl &url, bool redirect, bool mainFrame)
{
    // A frame's load never carries our headers, so wherever it is redirected it takes nothing.
    if (!mainFrame)
        return true;
    if (!redirect) {
        // A new navigation of the page replaces the dropped one, whose address is not opened then.
        m_loadStart = url;
        m_afterDroppedLoad.clear();
        return true;
    }
    if (mayFollowRedirect(m_loadStart, url, ownServerBases()))
        return true;
    // The redirected leg would carry our headers to that host: drop it, and open the address as a
    // load of its own once the view has ended this one (the view reports it as ending there).
    m_afterDroppedLoad = url;
    return false;
}

void ModelWebViewController::openAfterDroppedLoad(const QUrl &endedAt)
{
    if (m_afterDroppedLoad.isEmpty() || endedAt != m_afterDroppedLoad)
        return;
    const QUrl url = std::exchange(m_afterDroppedLoad, QUrl());
    // After the view's notice of the end has returned, so the engine is not asked for a new load
    // from inside its report of the last one.
    QMetaObject::invokeMethod(
        this,
        [this, url] {
            if (m_backend)
                m_backend->loadUrl(url);
        },
        Qt::QueuedConnection);
}

void ModelWebViewController::installRequestInterceptor(QObject *profile)
{
    // The interceptor is Qt WebEngine's class, so it lives in the part loaded with the first page.
    // Without that part no request gets the headers.
    if (WebEngineHooks *hooks = webEngineHooks())
        hooks->installRequestInterceptor(profile, &ModelWebViewController::headersFor);
}

void ModelWebViewController::setProgress(double progress)
{
    m_progress = progress;
    emit progressChanged();
}

void ModelWebViewController::setTimerRunning(bool running)
{
    m_timerRunning = running;
    if (m_manualClock)
        m_manualClock(running);
    else if (running)
        m_timer->start();
    else
        m_timer->stop();
    emit progressChanged();
}

void ModelWebViewController::webViewDidStartLoad()
{
    m_quickBackend->setLoading(true);
    m_ticks = 0;
    setProgress(0);
    setTimerRunning(true);
}

void ModelWebViewController::webViewDidFinishLoad(const QUrl &url)
{
    m_quickBackend->setLoading(false);
    setTimerRunning(false);
    m_ticks = 0;
    setProgress(0);
    openAfterDroppedLoad(url);
}

void ModelWebViewController::didFailLoadWithError(const QUrl &url)
{
    // Back to 0. A timer still running climbs to the hold once more and, the load being over, ends
    // there; one already paused at the hold stays paused, so the bar ends here.
    m_quickBackend->setLoading(false);
    m_ticks = 0;
    setProgress(0);
    openAfterDroppedLoad(url);
}

void ModelWebViewController::progressTimerAction()
{
    if (!m_timerRunning)
        return;
    ++m_ticks;
    setProgress(m_ticks * kStep);
    if (m_ticks < kHoldTicks)
        return;
    setTimerRunning(false);
    if (!m_backend || !m_backend->isLoading()) {
        m_ticks = 0;
        setProgress(0);
    }
}

} // namespace kelo
