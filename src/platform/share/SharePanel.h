#pragma once
// The share panel's state: the request it was opened with and the platforms it offers (the
// request's order, without those the service hides). A tap on a platform shares that platform's
// content through the service and closes the panel; a tap outside closes it without a share.
// SharePanel.qml draws it; whoever shows it closes it on `finished`.
#include "ShareContent.h"
#include "SocialShareService.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kelo {

struct ShareRequest {
    QString appKey;
    QString shareText;  // the text of a platform whose content has none
    QString shareImage; // likewise the image
    QList<SocialShareService::Platform> platforms; // the panel's order
    QHash<SocialShareService::Platform, ShareContent> contents;

    // What a platform is sent: its own content, the request's text and image where it has none.
    ShareContent contentFor(SocialShareService::Platform platform) const;
};

class SharePanel : public QObject {
    Q_OBJECT
    // SharePanel.qml draws it.
    QML_NAMED_ELEMENT(SharePanelState)
    QML_UNCREATABLE("opened by the screen that shares")
    // [{platform: "qq", title: "QQ", icon: "share_qq"}] in the panel's order.
    Q_PROPERTY(QVariantList items READ items CONSTANT)
    Q_PROPERTY(bool open READ isOpen NOTIFY finished)
public:
    SharePanel(const ShareRequest &request, SocialShareService *service, QObject *parent = nullptr);

    const ShareRequest &request() const { return m_request; }
    QList<SocialShareService::Platform> platforms() const { return m_platforms; }
    QVariantList items() const;
    bool isOpen() const { return m_open; }

    // Shares to the platform at that index of `items` and closes; an index out of range does nothing.
    Q_INVOKABLE void choose(int index);
    // Closes without sharing.
    Q_INVOKABLE void cancel();

signals:
    void finished();

private:
    ShareRequest m_request;
    QPointer<SocialShareService> m_service;
    QList<SocialShareService::Platform> m_platforms;
    bool m_open = true;
};

} // namespace kelo
