#pragma once
// "关于": the app's version, the about page ("关于青禾", opened through the storyboard's web page
// screen on "<API base>/about/stu_about.html") and, with a login record when the screen loads, the
// logout: "您确认退出吗？" with "取消" / "确认"; "确认" deletes the login record and pops. The stored
// login phone stays.
#include "base/ModelTableViewController.h"

#include <QString>
#include <QUrl>

namespace kelo {

class AboutViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(AboutController)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(bool hasLogoutSection READ hasLogoutSection NOTIFY sectionsChanged)
  public:
    explicit AboutViewController(QObject *parent = nullptr);

    QString versionText() const;
    bool hasLogoutSection() const { return m_hasLogoutSection; }
    static QUrl aboutPageUrl();

    Q_INVOKABLE void didSelectRow(int section, int row);

    int numberOfSections() const override { return m_hasLogoutSection ? 2 : 1; }
    int numberOfRowsInSection(int section) const override;

  signals:
    void sectionsChanged();

  protected:
    void viewDidLoad() override;

  private:
    bool m_hasLogoutSection = false;
};

} // namespace kelo
