#pragma once
// What the side bar and the Mine tab share: their menu rows, the student's header texts, the
// balance-and-favourites fetch and the way its values are shown.
//
// An unknown value is the empty text and shows as no amount at all: a failed balance never
// shows as "0.00", which the student would take for a real balance.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace kelo {

class AlertView;
class ModelController;
class ViewController;

// One menu row: its name (also the opened screen's title), icon, whether it needs a login record
// and the storyboard identifier (or registry name) of the screen it opens.
struct MineMenuRow {
    QString name;
    QString image;
    bool needsLogin = true;
    QString identifier;
};

namespace MineMenu {

// Screens the menus open, by the names they are registered under.
QString userAccountInfoIdentifier();    // "UserAccountInfoViewController"
QString accoutBalanceIdentifier();      // "AccoutBalanceViewController"
QString myJobIdentifier();              // "MyJobViewController"
QString myCollectionIdentifier();       // "MyCollectionViewController"
QString myResumeIdentifier();           // "MyResumeViewController"
QString feedBackIdentifier();           // "FeedBackViewController"
QString inviteFriendsIdentifier();      // "InviteFriendsViewController"
QString aboutIdentifier();              // "AboutViewController"
QString applyWithdrawIdentifier();      // "ApplyWithdrawViewController"
QString setWithdrawAccountIdentifier(); // "SetWithdrawAccountViewController"

QString accoutBalanceTitle();           // "账户余额"

// "%.2f" of a balance, "%d" of a count.
QString formatBalance(double balance);
QString formatCount(int count);

// The logged-in student's header: texts never read "(null)"; an absent one is empty.
struct StudentHeader {
    bool loggedIn = false;
    QString loginName;
    QString phone;
    QString sexImage;      // "wode_nan", "wode_nv", or empty for sex 0
    QString avatarUrl;     // the photo's address, or empty
    bool isBank = false;
};
StudentHeader studentHeader();
// The header as QML reads it (avatarSources: the photo, then the placeholder "user_mjtx").
QVariantMap headerMap(const StudentHeader &header);

// The alert that asks the student to log in again after a password change.
inline constexpr int kPasswordChangedAlertTag = 102;
// Makes `screen` answer a password change made from its path (ChangeLoginPassSuccessNotification
// "1" from the side bar, "2" from the Mine tab) with the alert "提示" "修改密码成功赶快重新登录吧！",
// "取消" and "重新登录", tagged kPasswordChangedAlertTag. The screen removes its observers as it goes.
void observePasswordChange(ViewController *screen, int path);
// Whether this is the "重新登录" of that alert.
bool isReloginAnswer(const AlertView *alertView, int buttonIndex);

// The menu sections after the header section as QML reads them: each row's name and icon, and
// under `extraKey` what `extra(section, row)` gives (the Mine tab's detail, the side bar's suffix).
QVariantList menuSections(const QList<QList<MineMenuRow>> &dataArr, const QString &extraKey,
                          const std::function<QString(int section, int row)> &extra);

} // namespace MineMenu

// The balance and favourite count a menu screen shows, formatted ("%.2f", "%d"); empty while unknown.
//
// refresh(): fetched for a logged-in student; emptied at once for a guest, and a fetch still on its
// way is dropped (it belongs to a session that is gone). fetch(): the combined request alone; its
// reply does nothing once the screen is gone, and one overtaken by a later fetch or refresh is
// dropped. On code 200 both values are taken; on any other code the error rule runs first (a 301
// shows the update alert with the address it carries, 302-304 drop the login record) and both are
// emptied.
// `changed` runs after every change, for the screen to show the values again.
class MineMenuCounts {
  public:
    MineMenuCounts(ModelController *screen, std::function<void()> changed);
    MineMenuCounts(const MineMenuCounts &) = delete;
    MineMenuCounts &operator=(const MineMenuCounts &) = delete;

    QString balance() const { return m_balance; }
    QString favoriteCount() const { return m_favoriteCount; }

    // Empties both without telling, for a screen that is still building its views.
    void clear();
    void refresh();
    void fetch();

  private:
    void show(const QString &balance, const QString &favoriteCount);

    ModelController *m_screen;
    std::function<void()> m_changed;
    QString m_balance;
    QString m_favoriteCount;
    int m_generation = 0;
};

} // namespace kelo
