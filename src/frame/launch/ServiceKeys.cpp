#include "ServiceKeys.h"

#include "AppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kelo {

namespace {
void readInto(ServiceKeys &keys, const QString &path)
{
    // Only a regular file is read: a FIFO in its place would hold the start.
    if (!QFileInfo(path).isFile())
        return;
    QSettings file(path, QSettings::IniFormat);
    auto text = [&file](const char *key, QString &into) {
        const QString name = QString::fromLatin1(key);
        if (file.contains(name))
            into = file.value(name).toString().trimmed();
    };
    text("keys/appKey", keys.appKey);
    text("keys/wechatAppId", keys.wechatAppId);
    text("keys/wechatAppSecret", keys.wechatAppSecret);
    text("keys/qqAppId", keys.qqAppId);
    text("keys/qqAppKey", keys.qqAppKey);
    text("contact/customerServicePhone", keys.customerServicePhone);
    text("links/appStoreHost", keys.appStoreHost);
    QString page;
    text("links/appStorePage", page);
    if (!page.isNull())
        keys.appStorePage = QUrl(page);
    page = QString();
    text("links/merchantStorePage", page);
    if (!page.isNull())
        keys.merchantStorePage = QUrl(page);
    if (file.contains(QStringLiteral("share/installed"))) {
        // "a, b" reads as a list; a single name or an empty entry as one text.
        const QVariant value = file.value(QStringLiteral("share/installed"));
        const QStringList names = value.typeId() == QMetaType::QStringList
                                      ? value.toStringList()
                                      : value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        keys.installedSharePlatforms.clear();
        for (const QString &name : names) {
            SocialShareService::Platform platform;
            if (SocialShareService::platformFromName(name, &platform))
                keys.installedSharePlatforms.insert(platform);
        }
    }
}
} // namespace

QString ServiceKeys::defaultOverridePath()
{
    return QFileInfo(AppContext::settingsFilePath()).dir().filePath(QStringLiteral("services.ini"));
}

ServiceKeys ServiceKeys::load(const QString &overridePath)
{
    ServiceKeys keys;
    readInto(keys, defaultsPath());
    readInto(keys, overridePath.isEmpty() ? defaultOverridePath() : overridePath);
    return keys;
}

} // namespace kelo
