/*
 * Backs the screen for complaining about a job the student signed up for. It holds the chosen
 * reason index, the typed text and the registration id. QML reads these through properties and
 * reports taps and edits through didSelectRow and textViewDidChange, and each setter emits its
 * signal only when the value really changes. complainAction sends the id with the combined
 * "reason:text" while a window-wide progress shows. One reply handler uses only the window, and a
 * second handler, which captures the screen, goes back unless the reply failed.
 */
#include "ComplainJobViewController.h"

#include "base/Storyboard.h"
#include "client/ZRWebClientEndpoints.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>

namespace kelo {

ComplainJobViewController::ComplainJobViewController(QObject *parent) : ModelTableViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("ComplainJobViewController")));
    setHidesBottomBarWhenPushed(true);
    m_typeArr = {QStringLiteral("该职位已经招满"), QStringLiteral("该职位信息虚假"), QStringLiteral("商家拖欠工资"),
                 QStringLiteral("商家收取费用"), QStringLiteral("其他投诉建议")};
}

void ComplainJobViewController::setRegiId(int id)
{
    if (m_regiId == id)
        return;
    m_regiId = id;
    emit regiIdChanged();
}

QString ComplainJobViewController::countText() const
{
    const qsizetype n = m_text.size(); // UTF-16 units, as the counter counts them
    // The limit is exclusive of the message: 500 units still read "500/500", and 501 units read
    // "已达最大字数限制".
    if (n > kMaxLength)
        return QStringLiteral("已达最大字数限制");
    return QStringLiteral("%1/%2").arg(n).arg(kMaxLength);
}

QString ComplainJobViewController::content() const
{
    // QStringList::value gives an empty string for an index out of range, but didSelectRow keeps
    // m_typeIndex within the list; with index 2 and text "x" this yields "商家拖欠工资:x".
    return QStringLiteral("%1:%2").arg(m_typeArr.value(m_typeIndex), m_text);
}

void ComplainJobViewController::didSelectRow(int section, int row)
{
    // Editing ends before the guard, so the keyboard closes even when the tap hits the reason
    // already chosen or a row outside the list.
    endEditing();
    // Only section 0 holds reasons; tapping the current reason again emits nothing.
    if (section != 0 || row < 0 || row >= m_typeArr.size() || row == m_typeIndex)
        return;
    m_typeIndex = row;
    emit typeIndexChanged();
}

void ComplainJobViewController::textViewDidChange(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void ComplainJobViewController::complainAction()
{
    // The button ignores touches without text; a call from elsewhere obeys the same rule.
    if (!isApplyEnabled())
        return;
    endEditing();
    ViewFeedback::window()->makeProgress(QStringLiteral("投诉中..."));
    // The registration id goes to the server under the key "id".
    const QVariantMap params{{QStringLiteral("id"), m_regiId}, {QStringLiteral("content"), content()}};
    // The window's progress goes with every reply, and a complaint the server took is told, even when
    // the screen is gone meanwhile.
    ZRWebClient::complainJobWithParams(params, nullptr,
                                       outlivingReply(
                                           [](const ZRReply &reply) {
                                               ViewFeedback::window()->hiddenProgress();
                                               if (reply.code() == ZRCodeSuccess)
                                                   ViewFeedback::window()->makeToast(
                                                       QStringLiteral("投诉已受理"));
                                           },
                                           [this](const ZRReply &reply) { goBackUnlessFailed(reply); }));
}

} // namespace kelo
