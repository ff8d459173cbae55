#include "StartAdViewController.h"

#include "ChooseLoginViewController.h"
#include "base/ScreenClock.h"
#include "RootFrame.h"
#include "ScreenMetrics.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "store/ProjectUtilStore.h"

namespace kelo {

StartAdViewController::StartAdViewController(QObject *parent) : ModelViewController(parent)
{
    setNavigationBarHidden(true);
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("StartAdViewController")));
}

QString StartAdViewController::adImagePathForScreenHeight(int screenHeight)
{
    switch (screenHeight) {
    case 480:
        return QStringLiteral("/upload/startscreen/start3.5inch.jpg");
    case 568:
        return QStringLiteral("/upload/startscreen/start4inch.jpg");
    case 667:
        return QStringLiteral("/upload/startscreen/start4.7inch.jpg");
    case 736:
        return QStringLiteral("/upload/startscreen/start5.5inch.jpg");
    default:
        return QString(QLatin1String(""));
    }
}

void StartAdViewController::layoutSubViews()
{
    setBackgroundColor(QColor(255, 255, 255));
    // An unknown height gives no address, so the image view stays empty; the wait runs all the same.
    const QString path = adImagePathForScreenHeight(ScreenMetrics::screenHeight());
    m_adImageUrl = QUrl(ProjectUtil::getWholeImageUrlWithResponseUrl(path));
    emit adImageUrlChanged();
    ScreenClock::current()->singleShot(kAdDurationMs, this, [this] { jumpToChooseLogin(); });
}

void StartAdViewController::jumpToChooseLogin()
{
    Window *w = window();
    if (!w || w->rootViewController() != this)
        return;
    if (ProjectUtil::getLoginInfo())
        openRootFrame(w);
    else
        w->setRootViewController(new ChooseLoginViewController);
}

} // namespace kelo
