#include "WebEngineSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QtGlobal>

#include "web/WebEngineHooks.h"

#include <QDir>
#include <QLoggingCategory>
#include <QPluginLoader>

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
    // What QtWebEngineQuick::initialize() would do, without loading the engine: with this set, the
    // application makes the OpenGL context the engine shares (when it draws with OpenGL), so the
    // engine can start later, with the first page.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    done = true;
#endif
}

WebEngineHooks *webEngineHooks()
{
#ifdef KELO_HAVE_WEBENGINE
    static WebEngineHooks *hooks = [] () -> WebEngineHooks * {
        // Beside the program when installed (../lib/kelo), else where the build put it.
        const QString name = QStringLiteral("libkelo_webengine.so");
        QStringList places{QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/kelo"),
                           QStringLiteral(KELO_WEBENGINE_PLUGIN_DIR)};
        QString errors;
        for (const QString &dir : places) {
            const QString path = QDir(dir).filePath(name);
            if (!QFile::exists(path))
                continue;
            QPluginLoader loader(path);
            if (auto *found = qobject_cast<WebEngineHooks *>(loader.instance()))
                return found;
            errors += loader.errorString() + QLatin1Char(' ');
        }
        qWarning("kelo: the web engine part could not be loaded (%s): in-app pages get no session headers",
                 qPrintable(errors.isEmpty() ? QStringLiteral("no ") + name : errors));
        return nullptr;
    }();
    return hooks;
#else
    return nullptr;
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
