#include "AppContext.h"

#include "NetworkActivity.h"
#include "network/CurlNetworkAccessManager.h"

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

// A file or folder that main() or a test may set; unset, it is the platform's own place.
QString placeOr(QString State::*place, QString (*platformPlace)())
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (!(s.*place).isEmpty())
        return s.*place;
    return platformPlace();
}

void setPlace(QString State::*place, const QString &path)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.*place = path;
}

} // namespace

QNetworkAccessManager *AppContext::networkManager()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.manager)
        return s.manager;
    if (!s.ownedManager) {
        auto *m = new CurlNetworkAccessManager(QCoreApplication::instance());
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
    return placeOr(&State::settingsFilePath, [] {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .filePath(QStringLiteral("settings.ini"));
    });
}

void AppContext::setSettingsFilePath(const QString &path) { setPlace(&State::settingsFilePath, path); }

QString AppContext::dataDir()
{
    return placeOr(&State::dataDir, [] { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); });
}

void AppContext::setDataDir(const QString &path) { setPlace(&State::dataDir, path); }

QString AppContext::cityDatabaseDir()
{
    return placeOr(&State::cityDatabaseDir, [] { return QCoreApplication::applicationDirPath(); });
}

void AppContext::setCityDatabaseDir(const QString &path) { setPlace(&State::cityDatabaseDir, path); }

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
