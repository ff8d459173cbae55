#pragma once
// The Mine tab (tab 3): the side bar's menu without the wallet row, under a header with the
// student's profile, balance and the "申请提现" button, or a guest's login button. Its screens are
// pushed on the Mine tab's own stack with the tab bar hidden. It refreshes balance and favourites
// at every appearance, keeps the side menu from being dragged open while it shows, and answers a
// password change made from its path (ChangeLoginPassSuccessNotification "2").
// Alerts: 101 no withdrawal account ("去设置" opens it), 102 password changed ("重新登录").
#include "base/TabPage.h"
#include "MineMenu.h"
#include "base/ModelTableViewController.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace kelo {

class MyViewController : public ModelTableViewController, public TabRootScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(MyController)
    QML_UNCREATABLE("the tab bar makes the Mine tab")
    Q_PROPERTY(QString balance READ balance NOTIFY tableReloaded)
    Q_PROPERTY(QString favoriteCount READ favoriteCount NOTIFY tableReloaded)
    // loggedIn, loginName, phone, sexImage, avatarSources.
    Q_PROPERTY(QVariantMap header READ header NOTIFY tableReloaded)
    // The amount on the balance button ("12.50"), empty while the balance is unknown.
    Q_PROPERTY(QString balanceAmountText READ balanceAmountText NOTIFY tableReloaded)
    // Sections 1 to 4: each a list of {name, image, detail}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY tableReloaded)
    Q_PROPERTY(bool isTabbarSelected READ isTabbarSelected NOTIFY isTabbarSelectedChanged)
    Q_PROPERTY(QString tabBarSelectedImage READ tabBarSelectedImage CONSTANT)
public:
    static constexpr int kNoWithdrawAccountAlertTag = 101;
    static constexpr int kPasswordChangedAlertTag = MineMenu::kPasswordChangedAlertTag;
    static constexpr qreal kHeaderHeightLoggedIn = 170;
    static constexpr qreal kHeaderHeightGuest = 120;

    Q_INVOKABLE explicit MyViewController(QObject *parent = nullptr);
    ~MyViewController() override;

    QString balance() const { return m_counts.balance(); }
    QString favoriteCount() const { return m_counts.favoriteCount(); }
    QVariantMap header() const;
    QString balanceAmountText() const;
    QVariantList sections() const;
    bool isTabbarSelected() const { return m_isTabbarSelected; }
    QString tabBarSelectedImage() const override { return QStringLiteral("menu_wode_focus"); }
    // Whether hiding the navigation bar on this appearance is animated (back from a pushed screen).
    bool navigationBarHideAnimated() const { return m_navigationBarHideAnimated; }

    QList<QList<MineMenuRow>> dataArr() const { return m_dataArr; }
    int numberOfSections() const override { return int(m_dataArr.size()); }
    int numberOfRowsInSection(int section) const override;
    // The favourites row's detail text (the count while it is known); empty for the others.
    Q_INVOKABLE QString detailForRow(int section, int row) const;

    Q_INVOKABLE void didSelectRowAtIndexPath(int section, int row);
    Q_INVOKABLE void jumpToLogin();
    Q_INVOKABLE void jumpToStuBalance();
    Q_INVOKABLE void jumpToWithdraw();

    void tabBarControllerDidSelectViewController(ViewController *viewController);
    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

signals:
    void tableReloaded();
    void isTabbarSelectedChanged();

protected:
    void layoutSubViews() override;
    void viewWillAppear() override;

private:
    void reloadData() { emit tableReloaded(); }
    void setTabbarSelected(bool selected);
    // Pushes a screen on this tab's stack with the tab bar hidden.
    void pushOnTab(const QString &identifier, const QString &title);

    QList<QList<MineMenuRow>> m_dataArr;
    MineMenuCounts m_counts;
    bool m_isTabbarSelected = false;
    bool m_navigationBarHideAnimated = false;
};

} // namespace kelo
