#include "QQChatClient.h"

#include "services/LinkOpener.h"

namespace kelo {

void QQChatClient::sendJoinGroupChatRequest(const QString &groupNumber)
{
    m_requests.append(groupNumber);
}

bool QQChatClient::isChatNumber(const QString &qq)
{
    if (qq.isEmpty())
        return false;
    for (QChar c : qq)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QUrl QQChatClient::chatUrl(const QString &qq)
{
    if (!isChatNumber(qq))
        return QUrl();
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(qq));
    return QUrl(QStringLiteral("mqq://im/chat?chat_type=wpa&uin=%1&version=1&src_type=web").arg(encoded),
                QUrl::StrictMode);
}

QQChatClient::ChatResult QQChatClient::openChat(const QString &qq, LinkOpener *opener)
{
    const QUrl url = chatUrl(qq);
    if (!url.isValid())
        return NoNumber;
    sendJoinGroupChatRequest(qq);
    if (!opener || !opener->canOpenUrl(url) || !opener->openUrl(url))
        return NotInstalled;
    return Opened;
}

} // namespace kelo
