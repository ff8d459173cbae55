#include "SignupsScreens.h"

#include "base/Storyboard.h"
#include "express/BaoSongDetailViewController.h"
#include "express/BaoSongViewController.h"
#include "favourites/MyCollectionViewController.h"
#include "mysignup/MyBaoSongDetailViewController.h"
#include "rollcall/LeaderRollCallViewController.h"

namespace kelo {

void registerSignupsScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<BaoSongViewController>(
        QStringLiteral("BaoSongViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("BaoSongViewController")));
    storyboard.registerScreen<BaoSongDetailViewController>(
        QStringLiteral("BaoSongDetailViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("BaoSongDetailViewController")));
    storyboard.registerScreen<MyBaoSongDetailViewController>(
        QStringLiteral("MyBaoSongDetailViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("MyBaoSongDetailViewController")));
    storyboard.registerScreen<LeaderRollCallViewController>(
        QStringLiteral("LeaderRollCallViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("LeaderRollCallViewController")));
    storyboard.registerScreen<MyCollectionViewController>(
        QStringLiteral("MyCollectionViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("MyCollectionViewController")));
}

} // namespace kelo
