#pragma once
// The one process context. main() fills it once at start, each test fills its own; the class-level
// helpers (ZRWebClient, ProjectUtil, the database managers) read it instead of keeping statics.
// Every getter falls back to the shipped default when nothing was set.
#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace kelo {

class NetworkActivity;

class AppContext {
public:
    // The network manager every API request goes through. It lives on the main thread and has no
    // disk cache (API replies are never cached). Without one set, a CurlNetworkAccessManager owned
    // by the context is made on first use (main() sets one of those too); main thread only.
    static QNetworkAccessManager *networkManager();
    // The context does not take ownership of a manager set here; nullptr returns to the default.
    static void setNetworkManager(QNetworkAccessManager *manager);

    // Scheme and host of the API and of the image server, without a trailing "/". The environment
    // variables KELO_API_BASE_URL / KELO_IMAGE_BASE_URL, read at each call, win over the compiled ones.
    static QString apiBaseUrl();
    static QString imageBaseUrl();
    // The marketplace web site (KELO_WEB_BASE_URL wins over the compiled one), without a trailing "/".
    static QString webBaseUrl();

    // The settings file (INI). Default: settings.ini in the app's config location, created owner-only.
    static QString settingsFilePath();
    static void setSettingsFilePath(const QString &path);

    // The "documents" folder; the local database folder localdb/ lives below it.
    // Default: the app's data location.
    static QString dataDir();
    static void setDataDir(const QString &path);

    // The folder that holds the shipped kelo_city_school.db. Default: the program's own folder.
    static QString cityDatabaseDir();
    static void setCityDatabaseDir(const QString &path);

    // The app's short version text, as sent in access_version.
    static QString appVersion();

    // The on/off network activity flag that QML shows.
    static NetworkActivity *networkActivity();

    // Platform stand-ins and other process-wide services, by name; main() or a test puts them in,
    // their users read them. Not owned; a service removes itself (nullptr) when it goes away.
    static void setService(const QString &name, QObject *service);
    static QObject *service(const QString &name);
    template <class T>
    static T *service()
    {
        return qobject_cast<T *>(service(QString::fromLatin1(T::staticMetaObject.className())));
    }

    // Back to the defaults: forgets every path, the manager and the services; clears the activity flag.
    static void reset();
};

} // namespace kelo
