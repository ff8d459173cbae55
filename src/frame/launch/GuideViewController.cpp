#include "GuideViewController.h"

#include "ChooseLoginViewController.h"
#include "ScreenMetrics.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "store/ProjectUtilStore.h"

namespace kelo {

GuideViewController::GuideViewController(QObject *parent) : ModelViewController(parent)
{
    setNavigationBarHidden(true);
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("GuideViewController")));
}

QString GuideViewController::pageImageName(int page, int screenHeight)
{
    QString suffix;
    switch (screenHeight) {
    case 480:
        break;
    case 568:
        suffix = QStringLiteral("_4inch");
        break;
    case 667:
        suffix = QStringLiteral("_4.7inch");
        break;
    case 736:
        suffix = QStringLiteral("_5.5inch");
        break;
    default:
        return QString(QLatin1String(""));
    }
    return QStringLiteral("guide%1%2.jpg").arg(page + 1).arg(suffix);
}

void GuideViewController::layoutSubViews()
{
    setBackgroundColor(QColor(255, 255, 255));
    m_pageWidth = ScreenMetrics::screenWidth();
    m_pageImages.clear();
    for (int page = 0; page < kPageCount; ++page) {
        const QString name = pageImageName(page, ScreenMetrics::screenHeight());
        m_pageImages.append(name.isEmpty() ? QUrl()
                                           : QUrl(QStringLiteral("qrc:/qt/qml/Kelo/Frame/images/") + name));
    }
    emit pagesChanged();
}

void GuideViewController::setCurrentPage(int page)
{
    page = qBound(0, page, kPageCount - 1);
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void GuideViewController::enterAppAction()
{
    ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsNotFirstStart, true);
    if (Window *w = window())
        w->setRootViewController(new ChooseLoginViewController);
}

} // namespace kelo
