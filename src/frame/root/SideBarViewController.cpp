#include "SideBarViewController.h"

#include "RootImages.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Storyboard.h"
#include "store/ProjectUtilStore.h"

#include <QPointer>

namespace kelo {

namespace {
constexpr int kPasswordChangedAlertTag = 102;
} // namespace

SideBarViewController::SideBarViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("SideBarViewController")));
}

SideBarViewController::~SideBarViewController()
{
    NotificationCenter::defaultCenter()->removeObserver(this);
}

void SideBarViewController::layoutSubViews()
{
    m_balance = QString(QLatin1String(""));
    m_favoriteCount = QString(QLatin1String(""));
    setBackgroundColor(QColor(43, 46, 56));

    using namespace MineMenu;
    m_dataArr = {
        {{QStringLiteral("个人信息"), QString(), true, userAccountInfoIdentifier()}},
        {{QStringLiteral("我的钱包"), QStringLiteral("cbl_wdqb"), true, accoutBalanceIdentifier()},
         {QStringLiteral("我的兼职"), QStringLiteral("cbl_wdjz"), true, myJobIdentifier()},
         {QStringLiteral("我的收藏"), QStringLiteral("cbl_wdsc"), true, myCollectionIdentifier()},
         {QStringLiteral("我的简历"), QStringLiteral("cbl_wdjl"), true, myResumeIdentifier()}},
        {{QStringLiteral("意见反馈"), QStringLiteral("cbl_yjfk"), false, feedBackIdentifier()},
         {QStringLiteral("邀请好友"), QStringLiteral("cbl_yqhy"), false, inviteFriendsIdentifier()},
         {QStringLiteral("关于"), QStringLiteral("cbl_gy"), false, aboutIdentifier()}},
    };

    if (RootViewController *root = RootViewController::sideMenuOf(this))
        root->setDelegate(this, this);
    NotificationCenter::defaultCenter()->addObserver(
        this, QString::fromLatin1(ChangeLoginPassSuccessNotification),
        [this](const QVariant &object) { changeLoginPassSuccessNotification(object); });
    reloadData();
}

void SideBarViewController::viewWillAppear()
{
    ModelViewController::viewWillAppear();
    refresh();
}

void SideBarViewController::sideMenuWillShowMenuViewController(RootViewController *, ViewController *)
{
    refresh();
}

void SideBarViewController::refresh()
{
    if (ProjectUtil::getLoginInfo()) {
        getBalanceAndFavorNum();
        return;
    }
    // A fetch still on its way belongs to a session that is gone.
    ++m_fetchGeneration;
    m_balance = QString(QLatin1String(""));
    m_favoriteCount = QString(QLatin1String(""));
    reloadData();
}

void SideBarViewController::getBalanceAndFavorNum()
{
    MineMenu::fetchBalanceAndFavorNum(this, &m_fetchGeneration,
                                      [this](const QString &balance, const QString &favoriteCount) {
                                          m_balance = balance;
                                          m_favoriteCount = favoriteCount;
                                          reloadData();
                                      });
}

QVariantMap SideBarViewController::header() const
{
    return MineMenu::headerMap(MineMenu::studentHeader());
}

QString SideBarViewController::backgroundImage() const
{
    return rootImageUrl(QStringLiteral("cbl_bg"));
}

QString SideBarViewController::suffixForRow(int section, int row) const
{
    if (section <= 0 || section >= m_dataArr.size() || row < 0 || row >= m_dataArr.at(section).size())
        return QString(QLatin1String(""));
    if (!ProjectUtil::isLoggedIn())
        return QString(QLatin1String(""));
    const QString &name = m_dataArr.at(section).at(row).name;
    if (name == QStringLiteral("我的钱包") && !m_balance.isEmpty())
        return QStringLiteral("（余额%1元）").arg(m_balance);
    if (name == QStringLiteral("我的收藏") && !m_favoriteCount.isEmpty())
        return QStringLiteral("（%1）").arg(m_favoriteCount);
    return QString(QLatin1String(""));
}

QVariantList SideBarViewController::sections() const
{
    return MineMenu::menuSections(m_dataArr, QStringLiteral("suffix"),
                                  [this](int section, int row) { return suffixForRow(section, row); });
}

NavigationController *SideBarViewController::outerNavigationController() const
{
    return navigationController();
}

void SideBarViewController::didSelectRowAtIndexPath(int section, int row)
{
    if (section < 0 || section >= m_dataArr.size() || row < 0 || row >= m_dataArr.at(section).size())
        return;
    const MineMenuRow &entry = m_dataArr.at(section).at(row);
    if (entry.needsLogin && !ProjectUtil::isLoggedIn()) {
        jumpToLogin();
        return;
    }
    if (section == 1 && row == 0) {
        jumpToStuBalance();
        return;
    }
    pushRowScreen(entry);
}

void SideBarViewController::pushRowScreen(const MineMenuRow &row)
{
    pushStoryboardScreen(row.identifier, row.name);
}

void SideBarViewController::jumpToStuBalance()
{
    pushStoryboardScreen(MineMenu::accoutBalanceIdentifier(), MineMenu::accoutBalanceTitle());
}

void SideBarViewController::jumpToLogin()
{
    // After a login the side bar shows the new student's values; the row is not opened.
    QPointer<SideBarViewController> self(this);
    jumpToLoginAndSuccessAction([self] {
        if (self)
            self->getBalanceAndFavorNum();
    });
}

void SideBarViewController::changeLoginPassSuccessNotification(const QVariant &object)
{
    if (object.toInt() != 1)
        return; // the Mine tab's path
    showAlert(QStringLiteral("提示"), QStringLiteral("修改密码成功赶快重新登录吧！"),
              {QStringLiteral("取消"), QStringLiteral("重新登录")}, kPasswordChangedAlertTag);
}

void SideBarViewController::alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    if (buttonIndex == alertView->cancelButtonIndex())
        return;
    if (alertView->tag() == kPasswordChangedAlertTag)
        jumpToLogin();
}

} // namespace kelo
