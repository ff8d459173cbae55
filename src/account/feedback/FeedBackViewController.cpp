#include "FeedBackViewController.h"

#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "store/ProjectUtilStore.h"

namespace kelo {

FeedBackViewController::FeedBackViewController(QObject *parent) : ModelTableViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("FeedBackViewController")));
}

void FeedBackViewController::viewDidLoad()
{
    ModelTableViewController::viewDidLoad();
    if (const std::optional<ZRStudentInfo> stu = ProjectUtil::getLoginStuInfo()) {
        m_contactText = stu->phone;
        emit formChanged();
    }
}

QString FeedBackViewController::countText() const
{
    const qsizetype n = m_feedBackText.size();
    return n <= kMaxLength ? QStringLiteral("%1/%2").arg(n).arg(kMaxLength) : QStringLiteral("已达最大字数限制");
}

void FeedBackViewController::didSelectRow(int section, int row)
{
    endEditing();
    if (section != 0 || row < 0 || row > 2 || row + 1 == m_typeIndex)
        return;
    m_typeIndex = row + 1;
    emit typeIndexChanged();
}

bool FeedBackViewController::shouldChangeText(int currentLength, int insertedLength)
{
    return currentLength + insertedLength <= kMaxLength;
}

void FeedBackViewController::feedBackEdited(const QString &text)
{
    m_feedBackText = text;
    emit formChanged();
}

void FeedBackViewController::contactEdited(const QString &text)
{
    m_contactText = text;
    emit formChanged();
}

void FeedBackViewController::contactFieldReturn()
{
    endEditing();
    if (isPostEnabled())
        postAction();
}

void FeedBackViewController::postAction()
{
    if (!isPostEnabled() || m_posting)
        return;
    m_posting = true;
    makeProgress(QStringLiteral("提交中..."));
    const QVariantMap params{
        {QStringLiteral("txt"), m_feedBackText},
        {QStringLiteral("tel"), m_contactText},
        {QStringLiteral("type"), m_typeIndex},
    };
    // Feedback the server took is acknowledged on the window even when the student left meanwhile.
    ZRWebClient::feebbackWithParams(params, nullptr,
                                    outlivingReply(toastOnSuccess(QStringLiteral("反馈成功")),
                                                   [this](const ZRReply &reply) { handlePostReply(reply); }));
}

void FeedBackViewController::handlePostReply(const ZRReply &reply)
{
    m_posting = false;
    hiddenProgress();
    goBackUnlessFailed(reply);
}

} // namespace kelo
