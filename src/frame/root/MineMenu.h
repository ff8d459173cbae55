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

class ModelController;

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

// Asks the combined balance-and-favourites request for `screen` (the reply does nothing once it is
// gone; a reply overtaken by a later fetch of the same screen is dropped). On code 200 `done` gets
// the formatted values; on any other code the error rule runs first (a 301 shows the update alert
// without an address, 302-304 drop the login record) and `done` gets two empty texts.
void fetchBalanceAndFavorNum(ModelController *screen, int *generation,
                             std::function<void(const QString &balance, const QString &favoriteCount)> done);

// The menu sections after the header section as QML reads them: each row's name and icon, and
// under `extraKey` what `extra(section, row)` gives (the Mine tab's detail, the side bar's suffix).
QVariantList menuSections(const QList<QList<MineMenuRow>> &dataArr, const QString &extraKey,
                          const std::function<QString(int section, int row)> &extra);

} // namespace MineMenu
} // namespace kelo
