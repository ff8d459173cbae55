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
        m_loadStart = url;
        return true;
    }
    if (mayFollowRedirect(m_loadStart, url, ownServerBases()))
        return true;
    // The redirected leg would carry our headers to that host: drop it, and open the address as a
    // load of its own once the view has let go of this one. A load started before the engine has
    // ended the dropped one (it tells so as that load stopping) is ended with it, unloaded.
    m_afterDroppedLoad = url;
    return false;
}

void ModelWebViewController::openAfterDroppedLoad()
{
    const QUrl url = std::exchange(m_afterDroppedLoad, QUrl());
    if (url.isEmpty())
        return;
    m_reopened = url;
    m_reopenings = 0;
    openOnTheNextTurn(url);
}

void ModelWebViewController::openOnTheNextTurn(const QUrl &url)
{
    // The engine tells the end of a load before it is quite done with it.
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

void ModelWebViewController::webViewDidFinishLoad()
{
    m_quickBackend->setLoading(false);
    setTimerRunning(false);
    m_ticks = 0;
    setProgress(0);
    m_reopened.clear();
    openAfterDroppedLoad();
}

void ModelWebViewController::didFailLoadWithError(int errorCode)
{
    // The page behind a dropped redirect, ended by the engine without any error: the dropped load's
    // own stop, which its page can report after the new load began (a renderer that was slow to
    // hear of the drop), ends the new one too. Opened again, it loads; else the page stays blank.
    if (errorCode == 0 && !m_reopened.isEmpty() && m_reopenings < kMostReopenings) {
        ++m_reopenings;
        openOnTheNextTurn(m_reopened);
    }
    // Back to 0. A timer still running climbs to the hold once more and, the load being over, ends
    // there; one already paused at the hold stays paused, so the bar ends here.
    m_quickBackend->setLoading(false);
    m_ticks = 0;
    setProgress(0);
    openAfterDroppedLoad();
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
