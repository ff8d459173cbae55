#pragma once
// The keys and addresses of the outside services that the launch registers with. They live in a
// settings file, not in the code: the program carries services.ini (:/kelo/config/services.ini) as
// the defaults, and a services.ini beside the settings file overrides single entries.
// The keys are secrets of the app's accounts with those services: never log them.
#include <QSet>
#include <QString>
#include <QUrl>

#include "share/SocialShareService.h"

namespace kelo {

struct ServiceKeys {
    QString appKey; // analytics, social sharing and push
    QString wechatAppId;
    QString wechatAppSecret;
    QString qqAppId;
    QString qqAppKey;
    QUrl appStorePage;      // given with the WeChat and QQ registrations
    QUrl merchantStorePage; // the login choice's employer button
    QSet<SocialShareService::Platform> installedSharePlatforms;
    QString appStoreHost;         // marks the app store's web links, which the store app opens
    QString customerServicePhone; // the marketplace's customer service, dialled from the details

    // The shipped defaults, then the overriding file (by default services.ini beside the settings
    // file; a missing file changes nothing).
    static ServiceKeys load(const QString &overridePath = QString());
    static QString defaultsPath() { return QStringLiteral(":/kelo/config/services.ini"); }
    static QString defaultOverridePath();
};

} // namespace kelo
