#pragma once
// The side bar: the Mine menu in the root frame's left menu. A profile header (the student's, or a
// guest's with a login button), then the wallet, sign-ups, favourites and résumé, then feedback,
// inviting friends and about. Its screens are pushed on the outer navigation stack, above the whole
// frame; rows that need a login record open the login screen instead, after which the side bar
// fetches balance and favourites again but does not open the row.
//
// It refreshes each time the menu is about to show (and as the frame appears): the balance and
// favourites of a logged-in student, nothing for a guest. A password change made from the side bar
// (ChangeLoginPassSuccessNotification "1") asks the student to log in again.
#include "MineMenu.h"
#include "RootViewController.h"
#include "base/ModelViewController.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace kelo {

class SideBarViewController : public ModelViewController, public SideMenuDelegate {
    Q_OBJECT
    QML_NAMED_ELEMENT(SideBarController)
    QML_UNCREATABLE("the root frame makes its side bar")
    Q_PROPERTY(QString balance READ balance NOTIFY tableReloaded)
    Q_PROPERTY(QString favoriteCount READ favoriteCount NOTIFY tableReloaded)
    // The profile header: loggedIn, loginName, phone, sexImage, avatarSources.
    Q_PROPERTY(QVariantMap header READ header NOTIFY tableReloaded)
    // Sections 1 and 2 as QML draws them: each a list of {name, image, suffix}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY tableReloaded)
    Q_PROPERTY(QString backgroundImage READ backgroundImage CONSTANT)
public:
    static constexpr qreal kHeaderRowHeight = 100;
    static constexpr qreal kRowHeight = 44;

    explicit SideBarViewController(QObject *parent = nullptr);
    ~SideBarViewController() override;

    QString balance() const { return m_counts.balance(); }
    QString favoriteCount() const { return m_counts.favoriteCount(); }
    QVariantMap header() const;
    QVariantList sections() const;
    QString backgroundImage() const;

    // The rows of the table, section by section (section 0 is the header).
    QList<QList<MineMenuRow>> dataArr() const { return m_dataArr; }
    // The text of a row as shown: the name, and for a logged-in student the wallet's and the
    // favourites' suffixes ("（余额12.50元）", "（3）") while their values are known.
    Q_INVOKABLE QString suffixForRow(int section, int row) const;

    void getBalanceAndFavorNum();
    Q_INVOKABLE void didSelectRowAtIndexPath(int section, int row);
    Q_INVOKABLE void jumpToLogin();
    void jumpToStuBalance();

    void sideMenuWillShowMenuViewController(RootViewController *sideMenu, ViewController *menu) override;
    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

signals:
    // The table shows the current values again.
    void tableReloaded();

protected:
    void layoutSubViews() override;
    void viewWillAppear() override;

private:
    void reloadData() { emit tableReloaded(); }
    // The outer navigation stack (the one that holds the root frame).
    NavigationController *outerNavigationController() const;
    void pushRowScreen(const MineMenuRow &row);

    QList<QList<MineMenuRow>> m_dataArr;
    MineMenuCounts m_counts;
};

} // namespace kelo
