#include "WebEngineSetup.h"

#include <QCoreApplication>
#include <QtGlobal>

#ifdef KELO_HAVE_WEBENGINE
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

namespace kelo {

void initWebEngine()
{
#ifdef KELO_HAVE_WEBENGINE
    static bool done = false;
    if (done)
        return;
    if (QCoreApplication::instance()) {
        qWarning("kelo: Qt WebEngine must be set up before the application object");
        return;
    }
    // The sandbox cannot run as root or in a container; the app's own pages need none of it.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QtWebEngineQuick::initialize();
    done = true;
#endif
}

bool webEngineAvailable()
{
#ifdef KELO_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

} // namespace kelo
