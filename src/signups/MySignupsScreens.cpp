#include "MySignupsScreens.h"

#include "base/Storyboard.h"
#include "complain/ComplainJobViewController.h"
#include "myjob/MyJobViewController.h"
#include "ptdetail/MyJobPTDetailViewController.h"

namespace kelo {

void registerMySignupsScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<MyJobViewController>(
        QStringLiteral("MyJobViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("MyJobViewController")));
    storyboard.registerScreen<MyJobPTDetailViewController>(
        QStringLiteral("MyJobPTDetailViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("MyJobPTDetailViewController")));
    storyboard.registerScreen<ComplainJobViewController>(
        QStringLiteral("ComplainJobViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("ComplainJobViewController")));
}

} // namespace kelo
