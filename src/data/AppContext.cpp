#include "AppContext.h"

#include "NetworkActivity.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QStandardPaths>

namespace kelo {

namespace {

struct State {
    QMutex mutex;
    QString settingsFilePath;
    QString dataDir;
    QString cityDatabaseDir;
    QPointer<QNetworkAccessManager> manager;      // set by main() or a test
    QPointer<QNetworkAccessManager> ownedManager; // made on demand
    QHash<QString, QPointer<QObject>> services;
};

State &state()
{
    static State s;
    return s;
}

QString trimmedBase(QString url)
{
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString envOr(const char *name, const char *fallback)
{
    const QString value = qEnvironmentVariable(name);
    return trimmedBase(value.isEmpty() ? QString::fromUtf8(fallback) : value);
}

} // namespace

QNetworkAccessManager *AppContext::networkManager()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.manager)
        return s.manager;
    if (!s.ownedManager) {
        auto *m = new QNetworkAccessManager(QCoreApplication::instance());
        if (QCoreApplication::instance())
            m->moveToThread(QCoreApplication::instance()->thread());
        m->setCache(nullptr);
        m->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        s.ownedManager = m;
    }
    return s.ownedManager;
}

void AppContext::setNetworkManager(QNetworkAccessManager *manager)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.manager = manager;
}

QString AppContext::apiBaseUrl()
{
    return envOr("KELO_API_BASE_URL", KELO_API_BASE_URL_DEFAULT);
}

QString AppContext::imageBaseUrl()
{
    return envOr("KELO_IMAGE_BASE_URL", KELO_IMAGE_BASE_URL_DEFAULT);
}

QString AppContext::webBaseUrl()
{
    return envOr("KELO_WEB_BASE_URL", KELO_WEB_BASE_URL_DEFAULT);
}

QString AppContext::settingsFilePath()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.settingsFilePath.isEmpty())
        return s.settingsFilePath;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("settings.ini"));
}

void AppContext::setSettingsFilePath(const QString &path)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.settingsFilePath = path;
}

QString AppContext::dataDir()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.dataDir.isEmpty())
        return s.dataDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void AppContext::setDataDir(const QString &path)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.dataDir = path;
}

QString AppContext::cityDatabaseDir()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.cityDatabaseDir.isEmpty())
        return s.cityDatabaseDir;
    return QCoreApplication::applicationDirPath();
}

void AppContext::setCityDatabaseDir(const QString &path)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.cityDatabaseDir = path;
}

QString AppContext::appVersion()
{
    return QStringLiteral(KELO_APP_VERSION);
}

NetworkActivity *AppContext::networkActivity()
{
    return NetworkActivity::instance();
}

void AppContext::setService(const QString &name, QObject *service)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (service)
        s.services.insert(name, service);
    else
        s.services.remove(name);
}

QObject *AppContext::service(const QString &name)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    return s.services.value(name);
}

void AppContext::reset()
{
    State &s = state();
    QPointer<QNetworkAccessManager> owned;
    {
        QMutexLocker lock(&s.mutex);
        s.settingsFilePath.clear();
        s.dataDir.clear();
        s.cityDatabaseDir.clear();
        s.manager.clear();
        s.services.clear();
        owned = s.ownedManager;
        s.ownedManager.clear();
    }
    if (owned)
        owned->deleteLater();
    NetworkActivity::instance()->setVisible(false);
}

} // namespace kelo
