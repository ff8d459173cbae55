#include "AboutViewController.h"

#include "AppContext.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "store/ProjectUtilStore.h"

namespace kelo {

AboutViewController::AboutViewController(QObject *parent) : ModelTableViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("AboutViewController")));
}

void AboutViewController::viewDidLoad()
{
    ModelTableViewController::viewDidLoad();
    // The sections are decided once, when the table loads.
    m_hasLogoutSection = ProjectUtil::isLoggedIn();
    emit sectionsChanged();
}

QString AboutViewController::versionText() const
{
    return ProjectUtil::getCurrentAppVersion();
}

QUrl AboutViewController::aboutPageUrl()
{
    return QUrl(AppContext::apiBaseUrl() + QStringLiteral("/about/stu_about.html"));
}

int AboutViewController::numberOfRowsInSection(int section) const
{
    if (section == 0)
        return 2;
    return section == 1 && m_hasLogoutSection ? 1 : 0;
}

void AboutViewController::didSelectRow(int section, int row)
{
    if (section == 0 && row == 0) {
        // The web page screen takes its address as "url" before it loads.
        pushStoryboardScreen(QStringLiteral("ModelWebViewController"), QStringLiteral("关于青禾"),
                             [](ViewController *page) { page->handOver("url", aboutPageUrl()); });
        return;
    }
    if (section == 1 && row == 0 && m_hasLogoutSection) {
        showAlert(QStringLiteral("您确认退出吗？"), QString(), {QStringLiteral("取消"), QStringLiteral("确认")}, 0,
                  [this](int index) {
                      if (index != 1)
                          return;
                      ProjectUtil::deleteLoginInfo();
                      if (NavigationController *nav = navigationController())
                          nav->popViewControllerAnimated(true);
                  });
    }
}

} // namespace kelo
