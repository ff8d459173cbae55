#pragma once
// The base of the tab roots that show the current city in their bar (home, express, jobs): the
// side-menu buttons with the student's avatar, the city button sized to the city's name (it opens
// the city picker), the city change picked up as the screen appears, and the back-to-top button of
// its list. Each tab says what a new city reloads (cityDidChange) and names its fallback avatar.
#include "ModelViewController.h"
#include "ScrollTopRule.h"
#include "TabPage.h"

#include <QStringList>

namespace kelo {

class CityTabScreen : public ModelViewController, public TabRootScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(QString cityName READ cityName NOTIFY cityNameChanged)
    Q_PROPERTY(qreal cityButtonWidth READ cityButtonWidth NOTIFY cityNameChanged)
    // The avatar's images in the order they are tried: the student's photo, then the fallback.
    Q_PROPERTY(QStringList faceSources READ faceSources NOTIFY faceSourcesChanged)
    Q_PROPERTY(bool scrollTopBtnShown READ isScrollTopBtnShown NOTIFY scrollTopBtnShownChanged)
  public:
    // fallbackFace: the avatar shown when the student has no photo (or is a guest).
    // scrollTopThreshold: how far down the list must be for the back-to-top button to show.
    CityTabScreen(const QString &fallbackFace, qreal scrollTopThreshold, QObject *parent = nullptr);

    Q_INVOKABLE void extendKQSideMenu();
    Q_INVOKABLE void chooseCityBtnAction();
    void updateNavigationItemWithCityName(const QString &cityName);

    Q_INVOKABLE void scrollViewDidScroll(qreal offset);
    Q_INVOKABLE void scrollToTopBtnAction();

    QString cityName() const { return m_cityName; }
    qreal cityButtonWidth() const { return m_cityButtonWidth; }
    QStringList faceSources() const { return m_faceSources; }
    bool isScrollTopBtnShown() const { return m_scrollTop.isShown(); }
    int currentCityId() const { return m_currentCityId; }
    qreal currentOffset() const { return m_scrollTop.offset(); }

  signals:
    void cityNameChanged();
    void faceSourcesChanged();
    void scrollTopBtnShownChanged();
    // The view scrolls its list to the top, animated.
    void scrollToTopRequested();

  protected:
    void layoutSubViews() override;
    void viewWillAppear() override;
    // The stored city differs from the one shown as the screen appears; currentCityId() is the new
    // one already. The old city's rows stay until the new page 1 replaces them.
    virtual void cityDidChange() = 0;

  private:
    QString m_fallbackFace;
    ScrollTopRule m_scrollTop;
    int m_currentCityId = 0;
    QString m_cityName;
    qreal m_cityButtonWidth = 0;
    QStringList m_faceSources;
};

} // namespace kelo
