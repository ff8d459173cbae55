#pragma once
// The tab bar "TabBarVC": four navigation stacks, one per MainTab, of which the selected one is
// shown above a white bar of tab items. Each tab's root comes from the storyboard by its
// identifier; a tab whose screen is not registered shows an empty page with the tab's title.
// The bar hides while the selected stack holds a screen pushed with hidesBottomBarWhenPushed.
// TabBarView.qml lays it out.
#include "MainTab.h"
#include "base/ViewController.h"

#include <QColor>
#include <QList>
#include <QVariantList>

namespace kelo {

class NavigationController;

class TabBarController : public ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the root frame makes its tab bar")
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QList<QObject *> viewControllers READ viewControllerObjects CONSTANT)
    // One entry per tab: title, image and selectedImage (image addresses).
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(bool tabBarHidden READ isTabBarHidden NOTIFY tabBarHiddenChanged)
public:
    static constexpr qreal kTabBarHeight = 49;

    // The storyboard identifier of each tab's root screen, and the tab titles.
    static QString rootIdentifier(int tab);
    static QString tabTitle(int tab);
    // The tab item's images by name ("menu_shouye" and its selected form "menu_shouye_focus").
    static QString imageName(int tab);
    static QString defaultSelectedImageName(int tab);

    explicit TabBarController(QObject *parent = nullptr);

    QList<NavigationController *> viewControllers() const { return m_tabs; }
    NavigationController *navigationControllerAt(int tab) const;
    // The root screen of a tab's stack.
    ViewController *rootViewControllerAt(int tab) const;

    int selectedIndex() const { return m_selectedIndex; }
    // Selects without telling the delegate (a program choice, such as a link).
    void setSelectedIndex(int index);
    NavigationController *selectedViewController() const { return navigationControllerAt(m_selectedIndex); }
    // The student tapped a tab item: select it and tell didSelectViewController.
    Q_INVOKABLE void selectTab(int index);

    QVariantList items() const;
    // The selected image of a tab's item, as its root screen names it.
    QString selectedImageName(int tab) const;
    void setSelectedImageName(int tab, const QString &name);

    bool isTabBarHidden() const;

    QList<ViewController *> shownChildViewControllers() const override;

signals:
    void selectedIndexChanged();
    void itemsChanged();
    void tabBarHiddenChanged();
    // The delegate notice: a tab item was tapped (also the selected one).
    void didSelectViewController(kelo::ViewController *viewController);

private:
    QList<QObject *> viewControllerObjects() const;

    QList<NavigationController *> m_tabs;
    QStringList m_selectedImages;
    int m_selectedIndex = MainTabHome;
    bool m_tabBarHidden = false;
};

} // namespace kelo
