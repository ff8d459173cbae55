#pragma once
// The login choice: a student enters the app as a guest (the root frame); an employer is sent to
// the merchant app's store page and this screen stays.
#include "base/ViewController.h"

#include <QRectF>
#include <QUrl>

namespace kelo {

class ChooseLoginViewController : public ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the launch screens")
    Q_PROPERTY(QRectF leftBubbleFrame READ leftBubbleFrame CONSTANT)
    Q_PROPERTY(QRectF rightBubbleFrame READ rightBubbleFrame CONSTANT)
public:
    explicit ChooseLoginViewController(QObject *parent = nullptr);

    // The two speech bubbles over the layout, "paopao_left" and "paopao_right" beside it.
    QRectF leftBubbleFrame() const { return QRectF(100, 230, 100, 50); }
    QRectF rightBubbleFrame() const { return QRectF(leftBubbleFrame().right(), 230, 100, 50); }

    // The store page the employer button opens (a setting of the service keys file).
    QUrl merchantStorePage() const { return m_merchantStorePage; }
    void setMerchantStorePage(const QUrl &page) { m_merchantStorePage = page; }

    Q_INVOKABLE void jumpToStuLogin();
    Q_INVOKABLE void jumpToCorpLogin();

private:
    QUrl m_merchantStorePage;
};

} // namespace kelo
