#include "TabBarController.h"

#include "base/TabPage.h"

#include "MyViewController.h"
#include "RootImages.h"
#include "TabPlaceholderViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"

#include <QVariantMap>

namespace kelo {

namespace {
struct TabInfo {
    const char *identifier;
    const char *title;
    const char *image;
};

// Titles are stored as UTF-8 and read with fromUtf8.
const TabInfo kTabs[MainTabCount] = {
    {"HomeViewController", "首页", "menu_shouye"},
    {"BaoSongViewController", "保送", "menu_baosong"},
    {"JobViewController", "兼职", "menu_jianzhi"},
    {"MyViewController", "我的", "menu_wode"},
};

bool validTab(int tab)
{
    return tab >= 0 && tab < MainTabCount;
}
} // namespace

QString TabBarController::rootIdentifier(int tab)
{
    return validTab(tab) ? QString::fromLatin1(kTabs[tab].identifier) : QString();
}

QString TabBarController::tabTitle(int tab)
{
    return validTab(tab) ? QString::fromUtf8(kTabs[tab].title) : QString();
}

QString TabBarController::imageName(int tab)
{
    return validTab(tab) ? QString::fromLatin1(kTabs[tab].image) : QString();
}

QString TabBarController::defaultSelectedImageName(int tab)
{
    return validTab(tab) ? imageName(tab) + QStringLiteral("_focus") : QString();
}

TabBarController::TabBarController(QObject *parent) : ViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("TabBarView")));
    for (int tab = 0; tab < MainTabCount; ++tab) {
        ViewController *root = Storyboard::main().instantiateViewControllerWithIdentifier(rootIdentifier(tab));
        if (!root && tab == MainTabMine) {
            // The Mine tab is this module's own screen: it is there even without the storyboard.
            root = new MyViewController;
        }
        if (!root)
            root = new TabPlaceholderViewController(tabTitle(tab));
        // A root screen names its tab's selected image; the tab's own one stands in otherwise.
        const auto *page = dynamic_cast<const TabRootScreen *>(root);
        const QString selected = page ? page->tabBarSelectedImage() : QString();
        m_selectedImages.append(selected.isEmpty() ? defaultSelectedImageName(tab) : selected);

        auto *nav = new NavigationController(root);
        addChildViewController(nav);
        connect(nav, &NavigationController::viewControllersChanged, this, [this] {
            const bool hidden = isTabBarHidden();
            if (hidden != m_tabBarHidden) {
                m_tabBarHidden = hidden;
                emit tabBarHiddenChanged();
            }
        });
        m_tabs.append(nav);
    }
}

NavigationController *TabBarController::navigationControllerAt(int tab) const
{
    return validTab(tab) && tab < m_tabs.size() ? m_tabs.at(tab) : nullptr;
}

ViewController *TabBarController::rootViewControllerAt(int tab) const
{
    NavigationController *nav = navigationControllerAt(tab);
    return nav ? nav->rootViewController() : nullptr;
}

void TabBarController::setSelectedIndex(int index)
{
    if (!validTab(index) || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
    const bool hidden = isTabBarHidden();
    if (hidden != m_tabBarHidden) {
        m_tabBarHidden = hidden;
        emit tabBarHiddenChanged();
    }
    setNeedsAppearanceUpdate();
}

void TabBarController::selectTab(int index)
{
    if (!validTab(index))
        return;
    setSelectedIndex(index);
    emit didSelectViewController(selectedViewController());
}

QVariantList TabBarController::items() const
{
    QVariantList list;
    for (int tab = 0; tab < MainTabCount; ++tab) {
        list.append(QVariantMap{
            {QStringLiteral("title"), tabTitle(tab)},
            {QStringLiteral("image"), rootImageUrl(imageName(tab))},
            {QStringLiteral("selectedImage"), rootImageUrl(selectedImageName(tab))},
        });
    }
    return list;
}

QString TabBarController::selectedImageName(int tab) const
{
    return validTab(tab) && tab < m_selectedImages.size() ? m_selectedImages.at(tab) : QString();
}

void TabBarController::setSelectedImageName(int tab, const QString &name)
{
    if (!validTab(tab) || tab >= m_selectedImages.size() || m_selectedImages.at(tab) == name)
        return;
    m_selectedImages[tab] = name;
    emit itemsChanged();
}

bool TabBarController::isTabBarHidden() const
{
    NavigationController *nav = selectedViewController();
    return nav && nav->hidesBottomBar();
}

QList<ViewController *> TabBarController::shownChildViewControllers() const
{
    if (NavigationController *nav = selectedViewController())
        return {nav};
    return {};
}

QList<QObject *> TabBarController::viewControllerObjects() const
{
    QList<QObject *> list;
    for (NavigationController *nav : m_tabs)
        list.append(nav);
    return list;
}

} // namespace kelo
