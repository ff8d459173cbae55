// The QML mirror of the screen model, rendered offscreen: the navigation stack with its bar and
// back button, the window's alerts and a presented screen.
#include "AppContext.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Window.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

namespace {
class PageViewController : public ModelViewController {
    Q_OBJECT
  public:
    explicit PageViewController(const QString &title, const QUrl &qml)
    {
        setTitle(title);
        setQmlSource(qml);
    }
};

// Searched in the visual tree: pages made by StackView and Loader are not QObject children.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Topmost first: later siblings are drawn over earlier ones.
    const QList<QQuickItem *> children = root->childItems();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem *found = findItem(*it, name))
            return found;
    return nullptr;
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
} // namespace

class tst_NavigationView : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QUrl m_pageQml;
    std::unique_ptr<AppDelegate> m_app;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;

    QString titleShown() const
    {
        QQuickItem *title = findItem(m_window->contentItem(), QStringLiteral("navTitle"));
        return title ? title->property("text").toString() : QString();
    }

  private slots:
    void initTestCase()
    {
        QFile page(m_dir.filePath(QStringLiteral("Page.qml")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("import QtQuick\n"
                   "Item { required property var controller\n"
                   "  Text { objectName: 'pageText'; anchors.centerIn: parent; text: controller.title + ' "
                   "的内容' } }\n");
        page.close();
        m_pageQml = QUrl::fromLocalFile(page.fileName());
    }

    void init()
    {
        AppContext::reset();
        AppContext::setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
        m_app = std::make_unique<AppDelegate>();
        m_app->window()->setRootViewController(
            new NavigationController(new PageViewController(QStringLiteral("首页"), m_pageQml)));
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_engine->loadData("import QtQuick\nimport Kelo.Frame\n"
                           "Window { width: 375; height: 667; visible: true; WindowView {} }\n");
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        m_engine.reset();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void stackBarAndBackButton()
    {
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        QTRY_COMPARE(titleShown(), QStringLiteral("首页"));
        QVERIFY(!findItem(m_window->contentItem(), QStringLiteral("navBackButton")));

        auto *detail = new PageViewController(QStringLiteral("职位详情"), m_pageQml);
        nav->pushViewController(detail, true);
        QTRY_COMPARE(titleShown(), QStringLiteral("职位详情"));
        QQuickItem *back = nullptr;
        QTRY_VERIFY((back = findItem(m_window->contentItem(), QStringLiteral("navBackButton"))));
        QTRY_VERIFY(findItem(m_window->contentItem(), QStringLiteral("pageText")));

        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(back));
        QCOMPARE(nav->depth(), 1);
        QTRY_COMPARE(titleShown(), QStringLiteral("首页"));
        // Several screens at once and back to the root without animation.
        nav->pushViewController(new PageViewController(QStringLiteral("A"), m_pageQml), false);
        nav->pushViewController(new PageViewController(QStringLiteral("B"), m_pageQml), false);
        QTRY_COMPARE(titleShown(), QStringLiteral("B"));
        nav->popToRootViewControllerAnimated(false);
        QTRY_COMPARE(titleShown(), QStringLiteral("首页"));
    }

    void alertsRenderAndAnswer()
    {
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        int answered = -1;
        nav->topViewController()->showAlert(QStringLiteral("提示"),
                                            QStringLiteral("修改密码成功赶快重新登录吧！"),
                                            {QStringLiteral("取消"), QStringLiteral("重新登录")}, 0,
                                            [&answered](int index) { answered = index; });
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = findItem(m_window->contentItem(), QStringLiteral("alertButton1"))));
        QCOMPARE(
            findItem(m_window->contentItem(), QStringLiteral("alertMessage"))->property("text").toString(),
            QStringLiteral("修改密码成功赶快重新登录吧！"));
        // The buttons are placed side by side once the row is laid out.
        QTRY_VERIFY(button->x() > 0);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(button));
        QCOMPARE(answered, 1);
        QTRY_VERIFY(!findItem(m_window->contentItem(), QStringLiteral("alertBox")));
    }

    void presentedScreenShowsOverTheRoot()
    {
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        auto *modal = new PageViewController(QStringLiteral("选择图片"), m_pageQml);
        nav->topViewController()->presentViewController(new NavigationController(modal));
        QTRY_COMPARE(titleShown(), QStringLiteral("选择图片"));
        modal->dismissViewControllerAnimated(true);
        QTRY_COMPARE(titleShown(), QStringLiteral("首页"));
    }
};

QTEST_MAIN(tst_NavigationView)
#include "tst_NavigationView.moc"
