#include "DictionarySync.h"

#include "client/ZRWebClient.h"
#include "db/LocalDicDataBaseManager.h"

namespace kelo {

DictionarySync::DictionarySync(std::function<void(const ZRReply &)> answered, QObject *parent)
    : QObject(parent), m_answered(std::move(answered))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &DictionarySync::send);
}

void DictionarySync::send()
{
    // A try while one is on its way would only ask the same twice.
    if (m_inFlight)
        return;
    m_retry.stop();
    m_inFlight = true;
    const QVariantMap params{{QStringLiteral("versions"), LocalDicDataBaseManager::getLocalVerJsonText()}};
    ZRWebClient::syncLocalDBWithParams(params, this, [this](const ZRReply &reply) {
        m_inFlight = false;
        if (reply.code() != ZRCodeSuccess && reply.code() != ZRCodeForceUpdate) {
            // Leave more time after each failure, so that a server in trouble is not pressed.
            m_retry.start(m_nextPauseMs);
            m_nextPauseMs = qMin(m_nextPauseMs * 2, kLongestPauseMs);
            return;
        }
        m_settled = true;
        m_nextPauseMs = kFirstPauseMs;
        if (m_answered)
            m_answered(reply);
    });
}

} // namespace kelo
