#include "CityTabScreen.h"

#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"

#include <cmath>

namespace kelo {

CityTabScreen::CityTabScreen(const QString &fallbackFace, qreal scrollTopThreshold, QObject *parent)
    : ModelViewController(parent), m_fallbackFace(fallbackFace), m_scrollTop(scrollTopThreshold)
{
}

void CityTabScreen::layoutSubViews()
{
    m_currentCityId = ProjectUtil::getCurrentCityId();
    updateNavigationItemWithCityName(ProjectUtil::getCurrentCityName());
}

void CityTabScreen::viewWillAppear()
{
    ModelViewController::viewWillAppear();
    if (SideMenuHost *menu = SideMenuHost::of(this))
        menu->setPanGestureEnabled(true);

    const int cityId = ProjectUtil::getCurrentCityId();
    if (cityId != m_currentCityId) {
        m_currentCityId = cityId;
        cityDidChange();
    }

    QStringList faces;
    if (const std::optional<ZRStudentInfo> student = ProjectUtil::getLoginStuInfo())
        faces.append(ProjectUtil::getWholeImageUrlWithResponseUrl(student->photoscale));
    faces.append(m_fallbackFace);
    if (faces != m_faceSources) {
        m_faceSources = faces;
        emit faceSourcesChanged();
    }
    updateNavigationItemWithCityName(ProjectUtil::getCurrentCityName());
}

void CityTabScreen::extendKQSideMenu()
{
    if (SideMenuHost *menu = SideMenuHost::of(this))
        menu->presentLeftMenuViewController();
}

void CityTabScreen::chooseCityBtnAction()
{
    pushStoryboardScreen(QStringLiteral("SelectCityViewController"), QStringLiteral("选择城市"),
                         [](ViewController *picker) { picker->setHidesBottomBarWhenPushed(true); });
}

void CityTabScreen::updateNavigationItemWithCityName(const QString &cityName)
{
    const qreal width = std::ceil(MyStringCategory::getSizeWithFont(cityName, appFont(15)).width());
    if (cityName == m_cityName && width == m_cityButtonWidth)
        return;
    m_cityName = cityName;
    m_cityButtonWidth = width;
    emit cityNameChanged();
}

void CityTabScreen::scrollViewDidScroll(qreal offset)
{
    if (m_scrollTop.scrolledTo(offset))
        emit scrollTopBtnShownChanged();
}

void CityTabScreen::scrollToTopBtnAction()
{
    emit scrollToTopRequested();
}

} // namespace kelo
