#pragma once
// Settings store half of ProjectUtil: the session (login record), the last login phone, the current
// city, the push device token, the flags, device facts, image addresses and the log hook.
// Everything lives in one INI file (kelo::AppContext::settingsFilePath(), owner-only), readable
// from any thread; every write is flushed at once.
#include "core/RecordMapper.h"
#include "records/ZRCityInfo.h"
#include "records/ZRLoginData.h"
#include "records/ZRStudentInfo.h"

#include <QColor>
#include <QImage>
#include <QLatin1StringView>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace ProjectUtil {

// ---- Every settings key of the program (types and defaults in settingsTable()) ----
namespace SettingsKey {
inline constexpr QLatin1StringView LoginInfo{"loginInfo"};              // archived ZRLoginData; absent = guest
inline constexpr QLatin1StringView LoginPhone{"loginPhone"};            // text; phone of the last login
inline constexpr QLatin1StringView CurrentCity{"current_city"};         // archived ZRCityInfo; absent = 126 "合肥市"
inline constexpr QLatin1StringView DeviceToken{"DeviceToken"};          // text; push device token, "" when none
inline constexpr QLatin1StringView LocalVersion{"localVersion"};        // text; app version seen at the last start
inline constexpr QLatin1StringView IsNotFirstStart{"isNotFirstStart"};  // bool; false: show the first-run guide
inline constexpr QLatin1StringView IsHomeTip{"isHomeTip"};              // bool; false: show home coach marks
inline constexpr QLatin1StringView ApplyWithdrawAccount{"applyWithdrawAccount"}; // bool; false: show the withdrawal tip
inline constexpr QLatin1StringView SetWithdrawAccount{"setWithdrawAccount"};     // bool; false: show the account tip
} // namespace SettingsKey

struct SettingSpec {
    QLatin1StringView key;
    QMetaType type;         // QString, bool, or QJsonObject for an archived record
    QVariant defaultValue;  // what a read gives while nothing is stored
};

// The one table of keys, types and defaults.
const QList<SettingSpec> &settingsTable();

// A plain setting: the stored value converted to the key's type, or the table's default.
// Keys outside the table are refused (warning, invalid value / nothing written).
QVariant settingValue(QLatin1StringView key);
void setSettingValue(QLatin1StringView key, const QVariant &value);
void removeSetting(QLatin1StringView key);
bool hasSetting(QLatin1StringView key);
inline bool boolSetting(QLatin1StringView key) { return settingValue(key).toBool(); }
inline void setBoolSetting(QLatin1StringView key, bool value) { setSettingValue(key, value); }

// ---- Keyed record archive: a record is stored with each field under its own name, nested
// records included, and restored into a record of the same type. ----
void archiveRecord(QLatin1StringView key, const QJsonObject &fields);
std::optional<QJsonObject> unarchiveRecordFields(QLatin1StringView key);

template <class T>
void archiveRecord(QLatin1StringView key, const T &record)
{
    archiveRecord(key, kelo::RecordMapper::toJson(record));
}

template <class T>
std::optional<T> unarchiveRecord(QLatin1StringView key)
{
    const std::optional<QJsonObject> fields = unarchiveRecordFields(key);
    if (!fields)
        return std::nullopt;
    return kelo::RecordMapper::fromJson<T>(*fields);
}

// ---- Session ----
// Stores the login record; an empty record (nothing) stores nothing. loginPassword is never stored.
// A token goes into a request header: only visible ASCII (0x21-0x7E) is one. Empty is no token.
bool isUsableToken(const QString &token);
// Refuses (false, nothing stored) a login whose token is not usable.
bool saveLoginInfoWith(const ZRLoginData &loginData);
// How many logins were stored in this run (a student record stored again is none). A login request
// takes the count as it goes out, and its reply stores the login with it: only while no other login
// was stored meanwhile, so a late reply never replaces the login the student made since (false,
// nothing stored).
quint64 loginCount();
bool saveLoginInfoWith(const ZRLoginData &loginData, quint64 loginCountWhenSent);
std::optional<ZRLoginData> getLoginInfo();           // nullopt: guest
std::optional<ZRStudentInfo> getLoginStuInfo();      // nullopt: guest
// Replaces only `stu` of the stored login record; a guest stores nothing.
void saveStuInfoWith(const ZRStudentInfo &stuInfo);
// Applies `change` to the stored student and stores it, in one step, only while no other login was
// stored since the count was taken (a request's count as it went out): a late reply never writes
// into a login made after its request (false, nothing stored). A guest stores nothing either.
bool changeStuInfo(const std::function<void(ZRStudentInfo &)> &change, quint64 loginCountWhenSent);
QString getToken();                                  // null for a guest
bool isLoggedIn();
void deleteLoginInfo();
// Deletes the login only while no other login was stored since the count was taken (a request's
// count as it went out): a late "session lost" never ends a login made after its request (false,
// nothing deleted).
bool deleteLoginInfo(quint64 loginCountWhenSent);
void saveLoginPhone(const QString &phone);
QString getLoginPhone();                             // null when none

// ---- Current city ----
inline constexpr int DefaultCityId = 126;
inline QString defaultCityName() { return QStringLiteral("合肥市"); }
void saveCurrentCityInfo(const ZRCityInfo &city);    // an empty record stores nothing
std::optional<ZRCityInfo> getCurrentCityInfo();
QString getCurrentCityName();                        // "合肥市" while none is stored
int getCurrentCityId();                              // 126 while none is stored

// ---- Push device token ----
// A token that is not usable as a header value (isUsableToken) is neither stored nor read back.
void saveUMengDeviceToken(const QString &token);
QString getUMengDeviceToken();                       // "" when none

// ---- Flags and the version seen at the last start ----
QString getLocalVersion();                           // null when none is stored yet
void saveLocalVersion(const QString &version);

// ---- Device and app facts ----
QString getCurrentAppVersion();                      // the app's short version text
QString getDeviceId();                               // stable UUID text for this machine and app
QString getDeviceModel();                            // the OS's machine name (uname), e.g. "x86_64"

// ---- Images ----
// The image server base URL and the relative path joined by exactly one "/". An absent or empty
// path gives a null text: no address, the caller shows its fallback image.
QString getWholeImageUrlWithResponseUrl(const QString &responseUrl);

// A 1 x 1 image of one colour (plain bar backgrounds).
QImage creatUIImageWithColor(const QColor &color);

// ---- Log hook ----
// Silent unless logging is switched on (setLogEnabled or the environment KELO_LOG=1). Callers never
// hand it tokens, passwords, captchas or bank numbers.
void showLog(const QString &text);
void setLogEnabled(bool enabled);
bool isLogEnabled();

} // namespace ProjectUtil
