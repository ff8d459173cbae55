#include "MineMenu.h"

#include "RootImages.h"
#include "base/AlertView.h"
#include "base/ModelController.h"
#include "base/NotificationCenter.h"
#include "client/ZRWebClient.h"
#include "records/ZRBalanceAndFavorNumResponse.h"
#include "store/ProjectUtilStore.h"

#include <QPointer>

namespace kelo::MineMenu {

QString userAccountInfoIdentifier() { return QStringLiteral("UserAccountInfoViewController"); }
QString accoutBalanceIdentifier() { return QStringLiteral("AccoutBalanceViewController"); }
QString myJobIdentifier() { return QStringLiteral("MyJobViewController"); }
QString myCollectionIdentifier() { return QStringLiteral("MyCollectionViewController"); }
QString myResumeIdentifier() { return QStringLiteral("MyResumeViewController"); }
QString feedBackIdentifier() { return QStringLiteral("FeedBackViewController"); }
QString inviteFriendsIdentifier() { return QStringLiteral("InviteFriendsViewController"); }
QString aboutIdentifier() { return QStringLiteral("AboutViewController"); }
QString applyWithdrawIdentifier() { return QStringLiteral("ApplyWithdrawViewController"); }
QString setWithdrawAccountIdentifier() { return QStringLiteral("SetWithdrawAccountViewController"); }

QString accoutBalanceTitle() { return QStringLiteral("账户余额"); }

QString formatBalance(double balance)
{
    QString text = QString::number(balance, 'f', 2);
    // "%.2f" of a tiny negative balance would read "-0.00".
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

QString formatCount(int count)
{
    return QString::number(count);
}

StudentHeader studentHeader()
{
    StudentHeader header;
    const std::optional<ZRStudentInfo> student = ProjectUtil::getLoginStuInfo();
    if (!student)
        return header;
    header.loggedIn = true;
    // A null text from the record shows as nothing at all.
    header.loginName = student->loginName.isNull() ? QString(QLatin1String("")) : student->loginName;
    header.phone = student->phone.isNull() ? QString(QLatin1String("")) : student->phone;
    if (student->sex != 0)
        header.sexImage = student->sex == 1 ? QStringLiteral("wode_nan") : QStringLiteral("wode_nv");
    header.avatarUrl = ProjectUtil::getWholeImageUrlWithResponseUrl(student->photoscale);
    header.isBank = student->isBank != 0;
    return header;
}

QVariantMap headerMap(const StudentHeader &header)
{
    return {
        {QStringLiteral("loggedIn"), header.loggedIn},
        {QStringLiteral("loginName"), header.loginName},
        {QStringLiteral("phone"), header.phone},
        {QStringLiteral("sexImage"), rootImageUrl(header.sexImage)},
        {QStringLiteral("avatarSources"),
         QStringList{header.avatarUrl, rootImageUrl(QStringLiteral("user_mjtx"))}},
    };
}

void observePasswordChange(ViewController *screen, int path)
{
    NotificationCenter::defaultCenter()->addObserver(
        screen, QString::fromLatin1(ChangeLoginPassSuccessNotification),
        [screen, path](const QVariant &object) {
            if (object.toInt() != path)
                return; // the other menu's path
            screen->showAlert(QStringLiteral("提示"), QStringLiteral("修改密码成功赶快重新登录吧！"),
                              {QStringLiteral("取消"), QStringLiteral("重新登录")}, kPasswordChangedAlertTag);
        });
}

bool isReloginAnswer(const AlertView *alertView, int buttonIndex)
{
    return buttonIndex != alertView->cancelButtonIndex() && alertView->tag() == kPasswordChangedAlertTag;
}

QVariantList menuSections(const QList<QList<MineMenuRow>> &dataArr, const QString &extraKey,
                          const std::function<QString(int section, int row)> &extra)
{
    QVariantList list;
    for (int section = 1; section < dataArr.size(); ++section) {
        QVariantList rows;
        for (int row = 0; row < dataArr.at(section).size(); ++row) {
            const MineMenuRow &entry = dataArr.at(section).at(row);
            rows.append(QVariantMap{
                {QStringLiteral("name"), entry.name},
                {QStringLiteral("image"), rootImageUrl(entry.image)},
                {extraKey, extra(section, row)},
            });
        }
        list.append(QVariant(rows));
    }
    return list;
}

} // namespace kelo::MineMenu

namespace kelo {

MineMenuCounts::MineMenuCounts(ModelController *screen, std::function<void()> changed)
    : m_screen(screen), m_changed(std::move(changed))
{
}

void MineMenuCounts::clear()
{
    m_balance = QString(QLatin1String(""));
    m_favoriteCount = QString(QLatin1String(""));
}

void MineMenuCounts::refresh()
{
    if (ProjectUtil::getLoginInfo()) {
        fetch();
        return;
    }
    ++m_generation;
    show(QString(QLatin1String("")), QString(QLatin1String("")));
}

void MineMenuCounts::fetch()
{
    const int asked = ++m_generation;
    // The counts live inside the screen: while it lives, so do they.
    QPointer<ModelController> guard(m_screen);
    ZRWebClient::getCheckBalanceAndFavoriteJobCountSuccess(
        m_screen, [this, guard, asked](const ZRReply &reply) {
            if (!guard || m_generation != asked)
                return;
            const auto *response = reply.as<ZRBalanceAndFavorNumResponse>();
            if (reply.code() == ZRCodeSuccess && response) {
                show(MineMenu::formatBalance(response->data.balance),
                     MineMenu::formatCount(response->data.favornum));
                return;
            }
            // A 301 carries the update address of the part that answered it, as every 301 does.
            if (!reply.isNull() && reply.code() != ZRCodeSuccess)
                guard->handleErrorWithErrorResponse(reply);
            if (guard)
                show(QString(QLatin1String("")), QString(QLatin1String("")));
        });
}

void MineMenuCounts::show(const QString &balance, const QString &favoriteCount)
{
    m_balance = balance;
    m_favoriteCount = favoriteCount;
    m_changed();
}

} // namespace kelo
