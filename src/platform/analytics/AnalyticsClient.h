#pragma once
// The usage-analytics client: started once at launch with the app key, a report policy and a
// channel, then told the app's version. Nothing here reaches an analytics service.
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace kelo {

class AnalyticsClient : public QObject {
    Q_OBJECT
public:
    // 1: send the collected records when the app starts.
    static constexpr int ReportPolicyBatch = 1;

    using QObject::QObject;

    virtual void startWithAppkey(const QString &appKey, int reportPolicy, const QString &channelId) = 0;
    virtual void setAppVersion(const QString &version) = 0;
    virtual void logEvent(const QString &eventId, const QVariantMap &attributes = {}) = 0;
};

// Keeps what it is told in memory; never prints the key.
class LocalAnalyticsClient : public AnalyticsClient {
    Q_OBJECT
public:
    struct Record {
        QString kind;       // "start", "version", "event"
        QVariantMap values; // start: appKey, reportPolicy, channelId; version: version; event: id, attributes
    };

    using AnalyticsClient::AnalyticsClient;

    void startWithAppkey(const QString &appKey, int reportPolicy, const QString &channelId) override;
    void setAppVersion(const QString &version) override;
    void logEvent(const QString &eventId, const QVariantMap &attributes = {}) override;

    bool isStarted() const { return m_started; }
    QString appKey() const { return m_appKey; }
    int reportPolicy() const { return m_reportPolicy; }
    QString channelId() const { return m_channelId; }
    QString appVersion() const { return m_appVersion; }
    const QList<Record> &records() const { return m_records; }

private:
    bool m_started = false;
    QString m_appKey;
    int m_reportPolicy = 0;
    QString m_channelId;
    QString m_appVersion;
    QList<Record> m_records;
};

} // namespace kelo
