#include "MyViewController.h"

#include "RootImages.h"
#include "RootViewController.h"
#include "TabBarController.h"
#include "base/LoginScreen.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Storyboard.h"
#include "store/ProjectUtilStore.h"

namespace kelo {

namespace {
TabBarController *tabBarOf(const ViewController *screen)
{
    for (ViewController *p = screen->parentViewController(); p; p = p->parentViewController()) {
        if (auto *tabBar = qobject_cast<TabBarController *>(p))
            return tabBar;
    }
    return nullptr;
}
} // namespace

MyViewController::MyViewController(QObject *parent)
    : ModelTableViewController(parent), m_counts(this, [this] { reloadData(); })
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("MyViewController")));
    // The header is the top of this screen; the bar comes back with every screen it pushes.
    setNavigationBarHidden(true);
}

MyViewController::~MyViewController()
{
    NotificationCenter::defaultCenter()->removeObserver(this);
}

void MyViewController::layoutSubViews()
{
    m_counts.clear();

    using namespace MineMenu;
    m_dataArr = {
        {{QStringLiteral("个人信息"), QString(), true, userAccountInfoIdentifier()}},
        {{QStringLiteral("我的兼职"), QStringLiteral("wode_jz"), true, myJobIdentifier()},
         {QStringLiteral("我的收藏"), QStringLiteral("wode_sc"), true, myCollectionIdentifier()}},
        {{QStringLiteral("我的简历"), QStringLiteral("wode_jl"), true, myResumeIdentifier()}},
        {{QStringLiteral("意见反馈"), QStringLiteral("wode_yjfk"), false, feedBackIdentifier()},
         {QStringLiteral("邀请好友"), QStringLiteral("wode_yqhy"), false, inviteFriendsIdentifier()}},
        {{QStringLiteral("关于"), QStringLiteral("wode_gy"), false, aboutIdentifier()}},
    };
    setTabbarSelected(true);
    if (TabBarController *tabBar = tabBarOf(this))
        connect(tabBar, &TabBarController::didSelectViewController, this,
                &MyViewController::tabBarControllerDidSelectViewController);

    MineMenu::observePasswordChange(this, 2);
    reloadData();
}

void MyViewController::viewWillAppear()
{
    ModelTableViewController::viewWillAppear();
    if (RootViewController *root = RootViewController::sideMenuOf(this))
        root->setPanGestureEnabled(false);
    m_navigationBarHideAnimated = !m_isTabbarSelected;
    // Back from a pushed screen the bar slides away; on a tab switch it is simply not there.
    setNavigationBarHidden(true, m_navigationBarHideAnimated);
    m_counts.refresh();
}

void MyViewController::setTabbarSelected(bool selected)
{
    if (selected == m_isTabbarSelected)
        return;
    m_isTabbarSelected = selected;
    emit isTabbarSelectedChanged();
}

void MyViewController::tabBarControllerDidSelectViewController(ViewController *)
{
    setTabbarSelected(true);
}

QVariantMap MyViewController::header() const
{
    return MineMenu::headerMap(MineMenu::studentHeader());
}

QString MyViewController::balanceAmountText() const
{
    // An unknown balance shows no amount rather than a zero.
    return m_counts.balance();
}

int MyViewController::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < m_dataArr.size() ? int(m_dataArr.at(section).size()) : 0;
}

QString MyViewController::detailForRow(int section, int row) const
{
    if (section == 1 && row == 1 && ProjectUtil::isLoggedIn())
        return m_counts.favoriteCount();
    return QString(QLatin1String(""));
}

QVariantList MyViewController::sections() const
{
    return MineMenu::menuSections(m_dataArr, QStringLiteral("detail"),
                                  [this](int section, int row) { return detailForRow(section, row); });
}

void MyViewController::didSelectRowAtIndexPath(int section, int row)
{
    if (section < 0 || section >= m_dataArr.size())
        return;
    // The header is one entry, whichever of its rows was touched; so is the résumé and about.
    const QList<MineMenuRow> &rows = m_dataArr.at(section);
    if (rows.size() == 1)
        row = 0;
    if (row < 0 || row >= rows.size())
        return;
    const MineMenuRow &entry = rows.at(row);
    if (entry.needsLogin && !ProjectUtil::isLoggedIn()) {
        jumpToLogin();
        return;
    }
    pushOnTab(entry.identifier, entry.name);
}

void MyViewController::pushOnTab(const QString &identifier, const QString &title)
{
    setTabbarSelected(false);
    pushStoryboardScreen(identifier, title, [](ViewController *screen) { screen->setHidesBottomBarWhenPushed(true); });
}

void MyViewController::jumpToLogin()
{
    // No step after the login: this screen refreshes itself as it appears again.
    pushOnTab(loginViewControllerIdentifier(), loginScreenTitle());
}

void MyViewController::jumpToStuBalance()
{
    if (!ProjectUtil::isLoggedIn()) {
        jumpToLogin();
        return;
    }
    pushOnTab(MineMenu::accoutBalanceIdentifier(), MineMenu::accoutBalanceTitle());
}

void MyViewController::jumpToWithdraw()
{
    const MineMenu::StudentHeader student = MineMenu::studentHeader();
    if (!student.loggedIn) {
        jumpToLogin();
        return;
    }
    if (student.isBank) {
        pushOnTab(MineMenu::applyWithdrawIdentifier(), QStringLiteral("申请提现"));
        return;
    }
    showAlert(QStringLiteral("提示"), QStringLiteral("您还没有设置提现账户，还不能进行提现操作！"),
              {QStringLiteral("取消提现"), QStringLiteral("去设置")}, kNoWithdrawAccountAlertTag);
}

void MyViewController::alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    if (MineMenu::isReloginAnswer(alertView, buttonIndex))
        jumpToLogin();
    else if (buttonIndex != alertView->cancelButtonIndex() && alertView->tag() == kNoWithdrawAccountAlertTag)
        pushOnTab(MineMenu::setWithdrawAccountIdentifier(), QStringLiteral("设置提现账户"));
}

} // namespace kelo
