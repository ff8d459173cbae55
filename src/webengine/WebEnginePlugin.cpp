// The part of the app that links Qt WebEngine, loaded with the first in-app web page.
#include "WebEngineHooks.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace kelo {

namespace {
// Adds headers to each request of the profile it is installed on; the callback decides the headers
// for each request.
class HeaderInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    HeaderInterceptor(std::function<HeaderList(const WebRequest &)> headersFor, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_headersFor(std::move(headersFor))
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // The callback sees the URL, the initiator, the first-party URL and whether this is the
        // main frame load, so it can treat page loads and sub-resources differently.
        const WebRequest request{info.requestUrl(), info.initiator(), info.firstPartyUrl(),
                                 info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame};
        // An empty list leaves the request as it was.
        for (const auto &header : m_headersFor(request))
            info.setHttpHeader(header.first, header.second);
    }

private:
    std::function<HeaderList(const WebRequest &)> m_headersFor;
};
} // namespace

class WebEnginePlugin : public QObject, public WebEngineHooks {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KeloWebEngineHooks_iid)
    Q_INTERFACES(kelo::WebEngineHooks)
public:
    void installRequestInterceptor(QObject *profile, std::function<HeaderList(const WebRequest &)> headersFor) override
    {
        // A profile of any other type gets no interceptor, and the call does nothing.
        auto *quickProfile = qobject_cast<QQuickWebEngineProfile *>(profile);
        if (!quickProfile)
            return;
        // One interceptor per profile, owned by it.
        static const char kInstalled[] = "keloHeaderInterceptor";
        // A dynamic property on the profile marks the install. A second call for the same profile
        // returns here, so the first callback stays in force and the new one is dropped.
        if (quickProfile->property(kInstalled).toBool())
            return;
        quickProfile->setProperty(kInstalled, true);
        // The interceptor is parented to the profile, so it is deleted together with it.
        quickProfile->setUrlRequestInterceptor(new HeaderInterceptor(std::move(headersFor), quickProfile));
    }
};

} // namespace kelo

#include "WebEnginePlugin.moc"
