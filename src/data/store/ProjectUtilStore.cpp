#include "ProjectUtilStore.h"

#include "AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <memory>
#include <sys/utsname.h>

namespace ProjectUtil {

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// One lock around every settings access: QSettings objects for one file share their cache, but
// the check-then-write of the archive and the permission fix-up must not interleave.
QRecursiveMutex &storeMutex()
{
    static QRecursiveMutex m;
    return m;
}

// The file is made owner-only before QSettings ever writes to it; it may hold the session token.
void ensureOwnerOnlyFile(const QString &path)
{
    QFileInfo info(path);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    if (QFile::permissions(path) != OwnerOnly)
        QFile::setPermissions(path, OwnerOnly);
}

// The file the store uses: the settings file, unless that names something other than a regular file
// (a FIFO would block the start in its first read). Then the settings live for this run in a file
// of a private temporary folder, and the thing at the settings path is left alone. Under the lock.
QString usablePath()
{
    const QString path = kelo::AppContext::settingsFilePath();
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return path;
    static std::unique_ptr<QTemporaryDir> standIn;
    static QString refusedPath;
    if (!standIn || !standIn->isValid() || refusedPath != path) {
        qWarning("ProjectUtil: the settings file is not a regular file; settings are kept for this run only");
        standIn = std::make_unique<QTemporaryDir>();
        refusedPath = path;
    }
    return standIn->filePath(info.fileName());
}

class Store {
public:
    Store() : m_lock(&storeMutex()), m_path(usablePath())
    {
        ensureOwnerOnlyFile(m_path);
        m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    }
    QSettings *operator->() { return m_settings.get(); }
    void flush()
    {
        m_settings->sync();
        // QSettings saves through a fresh file that is renamed over the old one.
        if (QFile::permissions(m_path) != OwnerOnly)
            QFile::setPermissions(m_path, OwnerOnly);
    }

private:
    QMutexLocker<QRecursiveMutex> m_lock;
    QString m_path;
    std::unique_ptr<QSettings> m_settings;
};

const SettingSpec *entryFor(QLatin1StringView key)
{
    for (const SettingSpec &s : settingsTable())
        if (s.key == key)
            return &s;
    qWarning("ProjectUtil: unknown settings key %s", key.data());
    return nullptr;
}

QString keyText(QLatin1StringView key)
{
    return QString(key);
}

std::atomic<int> logSwitch{-1}; // -1: follow the environment

} // namespace

const QList<SettingSpec> &settingsTable()
{
    static const QList<SettingSpec> table = {
        {SettingsKey::LoginInfo, QMetaType::fromType<QJsonObject>(), QVariant()},
        {SettingsKey::LoginPhone, QMetaType::fromType<QString>(), QVariant()},
        {SettingsKey::CurrentCity, QMetaType::fromType<QJsonObject>(), QVariant()},
        {SettingsKey::DeviceToken, QMetaType::fromType<QString>(), QString(QLatin1String(""))},
        {SettingsKey::LocalVersion, QMetaType::fromType<QString>(), QVariant()},
        {SettingsKey::IsNotFirstStart, QMetaType::fromType<bool>(), false},
        {SettingsKey::IsHomeTip, QMetaType::fromType<bool>(), false},
        {SettingsKey::ApplyWithdrawAccount, QMetaType::fromType<bool>(), false},
        {SettingsKey::SetWithdrawAccount, QMetaType::fromType<bool>(), false},
    };
    return table;
}

QVariant settingValue(QLatin1StringView key)
{
    const SettingSpec *entry = entryFor(key);
    if (!entry)
        return QVariant();
    Store store;
    const QVariant stored = store->value(keyText(key));
    if (!stored.isValid())
        return entry->defaultValue;
    if (entry->type == QMetaType::fromType<bool>()) {
        // INI keeps "true"/"false" text; older writers may have left 1/0.
        const QString text = stored.toString().trimmed().toLower();
        return text == QLatin1String("true") || text == QLatin1String("1");
    }
    if (entry->type == QMetaType::fromType<QString>())
        return stored.toString();
    return stored;
}

void setSettingValue(QLatin1StringView key, const QVariant &value)
{
    const SettingSpec *entry = entryFor(key);
    if (!entry)
        return;
    Store store;
    if (entry->type == QMetaType::fromType<bool>())
        store->setValue(keyText(key), value.toBool());
    else
        store->setValue(keyText(key), value.toString());
    store.flush();
}

void removeSetting(QLatin1StringView key)
{
    if (!entryFor(key))
        return;
    Store store;
    store->remove(keyText(key));
    store.flush();
}

bool hasSetting(QLatin1StringView key)
{
    Store store;
    return store->contains(keyText(key));
}

void archiveRecord(QLatin1StringView key, const QJsonObject &fields)
{
    if (!entryFor(key))
        return;
    Store store;
    store->setValue(keyText(key), QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)));
    store.flush();
}

std::optional<QJsonObject> unarchiveRecordFields(QLatin1StringView key)
{
    QString text;
    {
        Store store;
        const QVariant stored = store->value(keyText(key));
        if (!stored.isValid())
            return std::nullopt;
        text = stored.toString();
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt; // a damaged entry reads as none
    return doc.object();
}

// ---- Session ----

bool isUsableToken(const QString &token)
{
    if (token.isEmpty())
        return false;
    for (const QChar c : token)
        if (c.unicode() < 0x21 || c.unicode() > 0x7E)
            return false;
    return true;
}

namespace {

// Logins stored in this run; read and changed under storeMutex().
quint64 &storedLogins()
{
    static quint64 count = 0;
    return count;
}

bool storeLoginRecord(const ZRLoginData &loginData)
{
    if (kelo::RecordMapper::isEmpty(loginData))
        return false;
    // A token with line breaks or other bytes would become header lines of its own on every request.
    if (!loginData.token.isEmpty() && !isUsableToken(loginData.token))
        return false;
    ZRLoginData stored = loginData;
    // The reply may echo the password digest; it has no use on the phone.
    stored.stu.loginPassword = QString();
    archiveRecord(SettingsKey::LoginInfo, stored);
    return true;
}

} // namespace

bool saveLoginInfoWith(const ZRLoginData &loginData)
{
    QMutexLocker lock(&storeMutex());
    if (!storeLoginRecord(loginData))
        return false;
    ++storedLogins();
    return true;
}

quint64 loginCount()
{
    QMutexLocker lock(&storeMutex());
    return storedLogins();
}

bool saveLoginInfoWith(const ZRLoginData &loginData, quint64 loginCountWhenSent)
{
    QMutexLocker lock(&storeMutex());
    if (storedLogins() != loginCountWhenSent)
        return false;
    return saveLoginInfoWith(loginData);
}

std::optional<ZRLoginData> getLoginInfo()
{
    return unarchiveRecord<ZRLoginData>(SettingsKey::LoginInfo);
}

std::optional<ZRStudentInfo> getLoginStuInfo()
{
    const std::optional<ZRLoginData> login = getLoginInfo();
    if (!login)
        return std::nullopt;
    return login->stu;
}

void saveStuInfoWith(const ZRStudentInfo &stuInfo)
{
    QMutexLocker lock(&storeMutex());
    std::optional<ZRLoginData> login = getLoginInfo();
    if (!login)
        return;
    login->stu = stuInfo;
    // The same login with a changed student: not a login of its own.
    storeLoginRecord(*login);
}

bool changeStuInfo(const std::function<void(ZRStudentInfo &)> &change, quint64 loginCountWhenSent)
{
    QMutexLocker lock(&storeMutex());
    std::optional<ZRLoginData> login = getLoginInfo();
    if (!login || storedLogins() != loginCountWhenSent)
        return false;
    change(login->stu);
    storeLoginRecord(*login);
    return true;
}

QString getToken()
{
    const std::optional<ZRLoginData> login = getLoginInfo();
    // A token stored before tokens were checked is not sent either.
    return login && isUsableToken(login->token) ? login->token : QString();
}

bool isLoggedIn()
{
    return getLoginInfo().has_value();
}

void deleteLoginInfo()
{
    removeSetting(SettingsKey::LoginInfo);
}

bool deleteLoginInfo(quint64 loginCountWhenSent)
{
    QMutexLocker lock(&storeMutex());
    if (storedLogins() != loginCountWhenSent)
        return false;
    deleteLoginInfo();
    return true;
}

void saveLoginPhone(const QString &phone)
{
    setSettingValue(SettingsKey::LoginPhone, phone);
}

QString getLoginPhone()
{
    return settingValue(SettingsKey::LoginPhone).toString();
}

// ---- Current city ----

void saveCurrentCityInfo(const ZRCityInfo &city)
{
    if (kelo::RecordMapper::isEmpty(city))
        return;
    archiveRecord(SettingsKey::CurrentCity, city);
}

std::optional<ZRCityInfo> getCurrentCityInfo()
{
    return unarchiveRecord<ZRCityInfo>(SettingsKey::CurrentCity);
}

QString getCurrentCityName()
{
    const std::optional<ZRCityInfo> city = getCurrentCityInfo();
    return city ? city->name : defaultCityName();
}

int getCurrentCityId()
{
    const std::optional<ZRCityInfo> city = getCurrentCityInfo();
    return city ? city->id : DefaultCityId;
}

// ---- Push device token ----

void saveUMengDeviceToken(const QString &token)
{
    // It goes out as the um_device_token header: a line break would add header lines of its own.
    if (!token.isEmpty() && !isUsableToken(token))
        return;
    setSettingValue(SettingsKey::DeviceToken, token);
}

QString getUMengDeviceToken()
{
    const QString token = settingValue(SettingsKey::DeviceToken).toString();
    // One stored by an older build, or written into the file by hand, is not sent either.
    return isUsableToken(token) ? token : QString(QLatin1String(""));
}

// ---- Flags ----

QString getLocalVersion()
{
    return settingValue(SettingsKey::LocalVersion).toString();
}

void saveLocalVersion(const QString &version)
{
    setSettingValue(SettingsKey::LocalVersion, version);
}

// ---- Device and app facts ----

QString getCurrentAppVersion()
{
    return kelo::AppContext::appVersion();
}

QString getDeviceId()
{
    // Stable per machine and app, like a per-vendor identifier, without storing anything.
    static const QString id = [] {
        QByteArray machine = QSysInfo::machineUniqueId();
        if (machine.isEmpty())
            machine = QSysInfo::machineHostName().toUtf8();
        const QUuid ns(QStringLiteral("6b1d2f7e-3c54-4a8e-9a41-2f0c6d1e8b37"));
        return QUuid::createUuidV5(ns, machine + "/kelo").toString(QUuid::WithoutBraces).toUpper();
    }();
    return id;
}

QString getDeviceModel()
{
    struct utsname info {};
    if (uname(&info) != 0)
        return QSysInfo::currentCpuArchitecture();
    return QString::fromUtf8(info.machine);
}

// ---- Images ----

QString getWholeImageUrlWithResponseUrl(const QString &responseUrl)
{
    if (responseUrl.isEmpty())
        return QString();
    QString base = kelo::AppContext::imageBaseUrl();
    qsizetype start = 0;
    while (start < responseUrl.size() && responseUrl.at(start) == QLatin1Char('/'))
        ++start;
    if (start == responseUrl.size())
        return QString(); // "/" alone names no image
    return base + QLatin1Char('/') + responseUrl.mid(start);
}

QImage creatUIImageWithColor(const QColor &color)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// ---- Log hook ----

void setLogEnabled(bool enabled)
{
    logSwitch = enabled ? 1 : 0;
}

bool isLogEnabled()
{
    const int s = logSwitch.load();
    if (s >= 0)
        return s == 1;
    return qEnvironmentVariableIntValue("KELO_LOG") == 1;
}

void showLog(const QString &text)
{
    if (isLogEnabled())
        qDebug().noquote() << text;
}

} // namespace ProjectUtil
