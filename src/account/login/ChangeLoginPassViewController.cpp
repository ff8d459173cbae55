#include "ChangeLoginPassViewController.h"

#include "PassLength.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"

namespace kelo {

ChangeLoginPassViewController::ChangeLoginPassViewController(QObject *parent)
    : ModelTableViewController(parent)
{
    setQmlSource(
        qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("ChangeLoginPassViewController")));
}

void ChangeLoginPassViewController::setOldPassText(const QString &text)
{
    if (text == m_oldPassText)
        return;
    m_oldPassText = text;
    emit oldPassTextChanged();
}

void ChangeLoginPassViewController::setPassText(const QString &text)
{
    if (text == m_passText)
        return;
    m_passText = text;
    emit passTextChanged();
}

void ChangeLoginPassViewController::oldPassEdited(const QString &text)
{
    setOldPassText(text);
    applyFormRule();
}

void ChangeLoginPassViewController::passEdited(const QString &text)
{
    setPassText(text);
    applyFormRule();
}

void ChangeLoginPassViewController::applyFormRule()
{
    const bool enabled = passlength::fits(m_oldPassText) && passlength::fits(m_passText);
    if (enabled == m_finishEnabled)
        return;
    m_finishEnabled = enabled;
    emit finishEnabledChanged();
}

void ChangeLoginPassViewController::oldPassFieldReturn()
{
    emit focusPassField();
}

void ChangeLoginPassViewController::passFieldReturn()
{
    if (m_finishEnabled)
        finishAction();
}

void ChangeLoginPassViewController::showPassAction(int eyeButtonTag)
{
    const int fieldTag = eyeButtonTag - 1;
    if (fieldTag == kOldPassFieldTag)
        m_oldPassVisible = !m_oldPassVisible;
    else if (fieldTag == kPassFieldTag)
        m_passVisible = !m_passVisible;
    else
        return;
    emit passVisibilityChanged();
}

void ChangeLoginPassViewController::finishAction()
{
    endEditing();
    makeProgress(QStringLiteral("修改中..."));
    const std::optional<ZRStudentInfo> stu = ProjectUtil::getLoginStuInfo();
    const QVariantMap params{
        {QStringLiteral("phone"), stu ? stu->phone : QString()},
        {QStringLiteral("oldLoginPassword"), MyStringCategory::changeToStringToMd5String(m_oldPassText)},
        {QStringLiteral("newLoginPassword"), MyStringCategory::changeToStringToMd5String(m_passText)},
    };
    // A change the server made ends the login and is announced even when the student left meanwhile:
    // the old password no longer works. Only the way back needs this screen.
    ZRWebClient::changeLoginPassWithParams(
        params, nullptr,
        outlivingReply(
            [path = announcedPath()](const ZRReply &reply) {
                if (reply.code() != ZRCodeSuccess)
                    return;
                deleteLoginOf(reply);
                if (!path.isEmpty())
                    NotificationCenter::defaultCenter()->postNotificationName(
                        ChangeLoginPassSuccessNotification, path);
            },
            [this](const ZRReply &reply) { handleChangeReply(reply); }));
}

QString ChangeLoginPassViewController::announcedPath() const
{
    // The first screen of the stack says which path opened this screen.
    const NavigationController *nav = navigationController();
    const ViewController *first = nav ? nav->rootViewController() : nullptr;
    if (first && first->isKindOfClass(QStringLiteral("RootViewController")))
        return QStringLiteral("1");
    if (first && first->isKindOfClass(QStringLiteral("MyViewController")))
        return QStringLiteral("2");
    return QString();
}

void ChangeLoginPassViewController::handleChangeReply(const ZRReply &reply)
{
    hiddenProgress();
    if (reply.code() != ZRCodeSuccess) {
        handleErrorWithErrorResponse(reply);
        return;
    }
    if (NavigationController *nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

} // namespace kelo
