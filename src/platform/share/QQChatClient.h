#pragma once
// The QQ client's chat: a screen asks it to open a group chat and then opens the QQ chat address.
// No QQ client is reachable from here: the local client records the requests, and the address
// goes to the link opener, which says whether anything on this machine takes "mqq:" links.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kelo {

class LinkOpener;

class QQChatClient : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The group-chat request; its outcome is not read by the app.
    virtual void sendJoinGroupChatRequest(const QString &groupNumber);
    QStringList groupChatRequests() const { return m_requests; }

    // "mqq://im/chat?chat_type=wpa&uin=<qq>&version=1&src_type=web" for a non-empty run of digits
    // (percent-encoded on the way in); an invalid address for anything else, which is never opened.
    static QUrl chatUrl(const QString &qq);
    static bool isChatNumber(const QString &qq);

    enum ChatResult { NoNumber, NotInstalled, Opened };
    // Sends the request and opens the chat address through `opener`. A number that is not only
    // digits does neither (NoNumber); an address nothing takes is NotInstalled.
    ChatResult openChat(const QString &qq, LinkOpener *opener);

private:
    QStringList m_requests;
};

} // namespace kelo
