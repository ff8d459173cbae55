#pragma once
// The app's window with its real screens, against the fake server, for the tests that tap through
// it: requests end with the server's reply alone (startFakeServer holds their time-outs), the
// screens slide as long as the test says, and the window is made once the test has set the app up.
#include "../discovery/JobListFixtures.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "imagecache/RemoteImageCache.h"
#include "launch/AppStyle.h"
#include "launch/RootFrame.h"
#include "root/RootViewController.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace kelo::test {

class AppWindowFixture : public ListAppFixture {
public:
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;

    // From the test's init(): screens slide `transitionMs` (the app's own slide when negative)
    // until cleanup().
    void slideScreens(int transitionMs = -1)
    {
        m_appTransitionMs = AppStyle::instance()->screenTransitionMs();
        if (transitionMs >= 0)
            AppStyle::instance()->setScreenTransitionMs(transitionMs);
    }

    // The app's window over what the app shows now.
    void openWindow()
    {
        engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(RemoteImageCache::install(engine.get(), sandbox->dir.filePath(QStringLiteral("images"))));
        window = loadInWindow(*engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(window);
    }

    // The window and the app gone, as before init(): the test may start the app again.
    void closeApp()
    {
        engine.reset();
        window = nullptr;
        if (app)
            ListAppFixture::cleanup();
    }

    // From the test's cleanup().
    void cleanup()
    {
        closeApp();
        AppStyle::instance()->setScreenTransitionMs(m_appTransitionMs);
    }

    QQuickItem *item(const QString &name) const { return findTopmostItem(window->contentItem(), name); }
    // Nothing of the window is moving, and every stack's view shows what its controller holds.
    bool atRest() const { return windowAtRest(window); }

    // The shown row of that name and row index (of the list drawn last), or null.
    QQuickItem *shownRow(const QString &name, int index) const
    {
        QQuickItem *found = nullptr;
        for (QQuickItem *row : findAllItems(window->contentItem(), name))
            if (row->isVisible() && row->property("rowIndex").toInt() == index)
                found = row;
        return found;
    }
    // That row once the window rests, or null when none comes.
    QQuickItem *restingRow(const QString &name, int index, int withinMs) const
    {
        QQuickItem *found = nullptr;
        return QTest::qWaitFor([&] { return atRest() && (found = shownRow(name, index)); }, withinMs) ? found : nullptr;
    }

    RootViewController *rootFrame() const
    {
        NavigationController *outer = rootFrameNavigation(app->window());
        return outer ? qobject_cast<RootViewController *>(outer->rootViewController()) : nullptr;
    }

private:
    int m_appTransitionMs = 0;
};

} // namespace kelo::test
