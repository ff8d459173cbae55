#include "WebEngineSetup.h"

#include <QCoreApplication>
#include <QList>
#include <QtGlobal>

#ifdef KELO_HAVE_WEBENGINE
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

#include <unistd.h>

namespace kelo {

QByteArray webEngineChromiumFlags(const QByteArray &flags, unsigned effectiveUid, bool sandboxOptOut)
{
    static const QByteArray noSandbox = QByteArrayLiteral("--no-sandbox");
    if (effectiveUid != 0 && !sandboxOptOut)
        return flags;
    if (flags.split(' ').contains(noSandbox))
        return flags;
    return flags.trimmed().isEmpty() ? noSandbox : flags.trimmed() + ' ' + noSandbox;
}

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
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray wanted = webEngineChromiumFlags(flags, unsigned(geteuid()),
                                                     qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
    if (wanted != flags)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", wanted);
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
