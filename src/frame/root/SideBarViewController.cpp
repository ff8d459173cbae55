#include "SideBarViewController.h"

#include "RootImages.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Storyboard.h"
#include "store/ProjectUtilStore.h"

#include <QPointer>

namespace kelo {

SideBarViewController::SideBarViewController(QObject *parent)
    : ModelViewController(parent), m_counts(this, [this] { reloadData(); })
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("SideBarViewController")));
}

SideBarViewController::~SideBarViewController()
{
    NotificationCenter::defaultCenter()->removeObserver(this);
}

void SideBarViewController::layoutSubViews()
{
    m_counts.clear();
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
    MineMenu::observePasswordChange(this, 1);
    reloadData();
}

void SideBarViewController::viewWillAppear()
{
    ModelViewController::viewWillAppear();
    m_counts.refresh();
}

void SideBarViewController::sideMenuWillShowMenuViewController(RootViewController *, ViewController *)
{
    m_counts.refresh();
}

void SideBarViewController::getBalanceAndFavorNum()
{
    m_counts.fetch();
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
    if (name == QStringLiteral("我的钱包") && !m_counts.balance().isEmpty())
        return QStringLiteral("（余额%1元）").arg(m_counts.balance());
    if (name == QStringLiteral("我的收藏") && !m_counts.favoriteCount().isEmpty())
        return QStringLiteral("（%1）").arg(m_counts.favoriteCount());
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

void SideBarViewController::alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    if (MineMenu::isReloginAnswer(alertView, buttonIndex))
        jumpToLogin();
}

} // namespace kelo
