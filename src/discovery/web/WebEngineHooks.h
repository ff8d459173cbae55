#pragma once
// What the app asks of Qt WebEngine. The one part that links it is a plugin (src/webengine) loaded
// when the first in-app web page opens, so nothing of the engine is loaded before then.
#include "WebRequestHeaders.h"

#include <QObject>
#include <QUrl>
#include <QtPlugin>
#include <functional>

namespace kelo {

class WebEngineHooks {
public:
    virtual ~WebEngineHooks() = default;
    // Puts the header rule on the profile of a page's view (a WebEngineView's `profile`): each
    // request gets the headers headersFor gives for it. Once per profile.
    virtual void installRequestInterceptor(QObject *profile,
                                           std::function<HeaderList(const WebRequest &)> headersFor) = 0;
};

// The plugin, loaded at the first call; nullptr when it cannot be loaded (a warning says why).
WebEngineHooks *webEngineHooks();

} // namespace kelo

#define KeloWebEngineHooks_iid "cn.kelo.WebEngineHooks/1"
Q_DECLARE_INTERFACE(kelo::WebEngineHooks, KeloWebEngineHooks_iid)
