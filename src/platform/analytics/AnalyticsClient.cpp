#include "AnalyticsClient.h"

namespace kelo {

void LocalAnalyticsClient::startWithAppkey(const QString &appKey, int reportPolicy, const QString &channelId)
{
    m_started = true;
    m_appKey = appKey;
    m_reportPolicy = reportPolicy;
    m_channelId = channelId;
    m_records.append({QStringLiteral("start"),
                      {{QStringLiteral("appKey"), appKey},
                       {QStringLiteral("reportPolicy"), reportPolicy},
                       {QStringLiteral("channelId"), channelId}}});
}

void LocalAnalyticsClient::setAppVersion(const QString &version)
{
    m_appVersion = version;
    m_records.append({QStringLiteral("version"), {{QStringLiteral("version"), version}}});
}

void LocalAnalyticsClient::logEvent(const QString &eventId, const QVariantMap &attributes)
{
    m_records.append(
        {QStringLiteral("event"), {{QStringLiteral("id"), eventId}, {QStringLiteral("attributes"), attributes}}});
}

} // namespace kelo
