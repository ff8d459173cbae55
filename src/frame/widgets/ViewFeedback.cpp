#include "ViewFeedback.h"

#include "ProgressHUD.h"

#include "MyStringCategory.h"

#include <algorithm>

namespace kelo {

namespace {
constexpr qreal kToastMargin = 10;
constexpr qreal kToastFontPx = 13;
constexpr qreal kToastImageSide = 50;
constexpr double kDefaultToastSec = 0.5;
} // namespace

ViewFeedback::ViewFeedback(QObject *parent) : QObject(parent) {}

ViewFeedback *ViewFeedback::window()
{
    // Lives as long as the process: a toast on the window must outlive every screen.
    static ViewFeedback *instance = new ViewFeedback;
    return instance;
}

void ViewFeedback::makeToast(const QString &message)
{
    makeToast(message, kDefaultToastSec, QStringLiteral("center"));
}

void ViewFeedback::makeToast(const QString &message, double durationSec, const QVariant &position,
                             const QString &title)
{
    // Nothing to show builds no toast and adds nothing.
    if (message.isEmpty() && title.isEmpty())
        return;
    Toast toast;
    toast.message = message;
    toast.title = title;
    toast.durationSec = durationSec;
    toast.position = position;
    toast.serial = m_nextSerial++;
    m_toasts.append(toast);
    emit toastShown(message, toast.serial);
}

void ViewFeedback::makeProgress(const QString &text)
{
    m_progressRequests.append(text);
    if (m_progressVisible && m_progressText == text)
        return;
    m_progressVisible = true;
    m_progressText = text;
    emit progressChanged();
}

ProgressHUD *ViewFeedback::progressHUD()
{
    if (!m_hud) {
        m_hud = new ProgressHUD(this);
        emit progressHUDMade();
    }
    return m_hud;
}

void ViewFeedback::hiddenProgress()
{
    if (!m_progressVisible)
        return;
    ++m_progressHides;
    m_progressVisible = false;
    emit progressChanged();
}

QString ViewFeedback::toastText() const
{
    return m_toasts.isEmpty() ? QString() : m_toasts.constLast().message;
}

QStringList ViewFeedback::toastMessages() const
{
    QStringList messages;
    for (const Toast &t : m_toasts)
        messages.append(t.message);
    return messages;
}

ViewFeedback::Toast ViewFeedback::lastToast() const
{
    return m_toasts.isEmpty() ? Toast() : m_toasts.constLast();
}

QVariantMap ViewFeedback::toastInfo(int serial) const
{
    for (const Toast &t : m_toasts) {
        if (t.serial != serial)
            continue;
        return {{QStringLiteral("message"), t.message},
                {QStringLiteral("title"), t.title},
                {QStringLiteral("durationMs"), qRound(t.durationSec * 1000)},
                {QStringLiteral("position"), t.position}};
    }
    return {};
}

void ViewFeedback::clearRecord()
{
    m_toasts.clear();
    m_progressRequests.clear();
    m_progressHides = 0;
}

ToastLayout ViewFeedback::viewForMessage(const QString &message, const QString &title, QSizeF imageSize,
                                         qreal hostWidth)
{
    ToastLayout layout;
    const bool hasImage = !imageSize.isEmpty();
    if (message.isEmpty() && title.isEmpty() && !hasImage)
        return layout;
    layout.valid = true;

    const qreal imageLeft = hasImage ? kToastMargin : 0;
    const qreal imageSide = hasImage ? kToastImageSide : 0;
    if (hasImage)
        layout.imageRect = QRectF(kToastMargin, kToastMargin, kToastImageSide, kToastImageSide);

    const qreal wrapWidth = hostWidth * 0.8 - imageSide;
    QSizeF titleSize;
    QSizeF messageSize;
    if (!title.isEmpty())
        titleSize = MyStringCategory::getSizeWithFont(title, appFont(kToastFontPx, true), wrapWidth);
    if (!message.isEmpty())
        messageSize = MyStringCategory::getSizeWithFont(message, appFont(kToastFontPx), wrapWidth);

    const qreal textLeft = imageLeft + imageSide + kToastMargin;
    const qreal titleTop = kToastMargin;
    const qreal messageTop = title.isEmpty() ? kToastMargin : titleTop + titleSize.height() + kToastMargin;
    if (!title.isEmpty())
        layout.titleRect = QRectF(QPointF(textLeft, titleTop), titleSize);
    if (!message.isEmpty())
        layout.messageRect = QRectF(QPointF(textLeft, messageTop), messageSize);

    // Absent parts count 0: their left, width and height drop out of the maxima.
    const qreal longestLeft = (title.isEmpty() && message.isEmpty()) ? 0 : textLeft;
    const qreal longestWidth = std::max(titleSize.width(), messageSize.width());
    const qreal width = std::max(imageSide + 2 * kToastMargin, longestLeft + longestWidth + kToastMargin);
    const qreal messageBottom = message.isEmpty() ? 0 : messageTop + messageSize.height() + kToastMargin;
    const qreal titleBottom = title.isEmpty() ? 0 : titleTop + titleSize.height() + kToastMargin;
    const qreal height = std::max({imageSide + 2 * kToastMargin, messageBottom, titleBottom});
    layout.box = QRectF(0, 0, width, height);
    return layout;
}

QPointF ViewFeedback::centerPointForPosition(const QVariant &position, QSizeF hostSize, qreal toastHeight)
{
    const qreal w = hostSize.width();
    const qreal h = hostSize.height();
    if (position.metaType().id() == QMetaType::QPointF || position.metaType().id() == QMetaType::QPoint)
        return position.toPointF();
    const QString where = position.metaType().id() == QMetaType::QString ? position.toString().toLower() : QString();
    if (where == QLatin1String("top"))
        return {w / 2, toastHeight / 2 + kToastMargin};
    if (where == QLatin1String("center"))
        return {w / 2, h / 2};
    return {w / 2, h - toastHeight / 2 - kToastMargin};
}

} // namespace kelo
