// The home carousel's movement with a clock the test moves: the back-and-forth steps, the pause
// while dragged, new banners while moving, the dots, a tap, and the end of the schedule.
#include "HomeBannerView.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kelo;

namespace {
QList<ZRBannerInfo> banners(int n)
{
    QList<ZRBannerInfo> list;
    for (int i = 0; i < n; ++i) {
        ZRBannerInfo b;
        b.id = i + 1;
        b.photoUrl = QStringLiteral("/upload/banner/%1.jpg").arg(i + 1);
        b.photoInfoUrl = QStringLiteral("kelo://jobdetail=%1").arg(1000 + i);
        list.append(b);
    }
    return list;
}
} // namespace

// Each test gets a fresh manual clock and view from init, so steps the view schedules fire only
// when a test advances that clock.
class tst_HomeBannerView : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualScreenClock> m_clock;
    std::unique_ptr<HomeBannerView> m_view;

    // The banner shown (1-based) after each of `steps` automatic steps.
    QList<int> shownAfterSteps(int steps)
    {
        QList<int> shown;
        for (int i = 0; i < steps; ++i) {
            // One advance of exactly kAutoScrollMs fires one step, which holds only if the view
            // schedules its next step after each one.
            m_clock->advance(HomeBannerView::kAutoScrollMs);
            shown.append(m_view->shownIndex() + 1);
        }
        return shown;
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<ManualScreenClock>();
        // The clock is installed before the view is built, so every delay the view asks for goes
        // to the manual clock.
        ScreenClock::install(m_clock.get());
        m_view = std::make_unique<HomeBannerView>();
        // A width of 375 makes each page 375 wide, which the scroll offsets checked below assume.
        m_view->setWidth(375);
    }
    void cleanup()
    {
        // The view goes first, while its clock is still installed, so whatever it schedules is
        // gone before the clock is removed.
        m_view.reset();
        ScreenClock::install(nullptr);
    }

    void backAndForth_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("shown");
        // Each row lists the banner shown after each step, with the first step counted separately.
        // With three banners it goes forwards to the end, turns back to the first, then forwards
        // again.
        QTest::newRow("three") << 3 << QList<int>{2, 3, 2, 1, 2, 3};
        QTest::newRow("two") << 2 << QList<int>{2, 1, 2, 1};
        QTest::newRow("four") << 4 << QList<int>{2, 3, 4, 3, 2, 1, 2};
    }
    void backAndForth()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, shown);
        QSignalSpy scrolls(m_view.get(), &HomeBannerView::scrollRequested);
        m_view->setItemArr(banners(count));
        QVERIFY(m_view->isAutoScroll());
        // Nothing moves before 5 seconds.
        m_clock->advance(HomeBannerView::kAutoScrollMs - 1);
        QCOMPARE(m_view->shownIndex(), 0);
        // This last millisecond makes the full kAutoScrollMs, so the first step happens exactly
        // here.
        m_clock->advance(1);
        QList<int> seen{m_view->shownIndex() + 1};
        // The first entry was read above, so one fewer step remains.
        seen += shownAfterSteps(int(shown.size()) - 1);
        QCOMPARE(seen, shown);
        // Every step is an animated scroll by one page.
        QCOMPARE(scrolls.constLast().at(0).toReal(), 375.0 * (shown.constLast() - 1));
        QVERIFY(scrolls.constLast().at(1).toBool());
    }

    void oneBannerStaysStill()
    {
        m_view->setItemArr(banners(1));
        QCOMPARE(m_view->count(), 1);
        QVERIFY(!m_view->isAutoScroll());
        m_view->scrollViewWillBeginDragging();
        m_view->scrollViewDidEndDragging();
        // With one banner, letting go of a drag must leave nothing scheduled.
        QCOMPARE(m_clock->pendingCount(), 0);
        m_clock->advance(60000);
        QCOMPARE(m_view->shownIndex(), 0);
    }

    void dragPausesAndKeepsTheDirection()
    {
        m_view->setItemArr(banners(3));
        m_view->scrollViewWillBeginDragging();
        QVERIFY(!m_view->isAutoScroll());
        m_clock->advance(20000);
        QCOMPARE(m_view->shownIndex(), 0);
        // Dragged to the last banner and let go: 5 s later it steps back.
        m_view->scrollViewDidScroll(750);
        m_view->scrollViewDidEndDragging();
        QVERIFY(m_view->isAutoScroll());
        QCOMPARE(shownAfterSteps(2), (QList<int>{2, 1}));
    }

    void newBannersRestartWithOneSchedule()
    {
        m_view->setItemArr(banners(3));
        QCOMPARE(shownAfterSteps(2), (QList<int>{2, 3}));
        // This leaves the old schedule 3000 ms short of its next step when the new banners arrive.
        m_clock->advance(2000);
        const qsizetype before = m_clock->requestedDelays().size();
        m_view->setItemArr(banners(4));
        QCOMPARE(m_clock->requestedDelays().size(), before + 1);
        QCOMPARE(m_clock->pendingCount(), 1);
        QCOMPARE(m_view->shownIndex(), 0);
        QCOMPARE(m_view->currentPage(), 0);
        // The old schedule is gone: the next step comes 5 s after the new banners, forwards.
        m_clock->advance(3000);
        QCOMPARE(m_view->shownIndex(), 0);
        QCOMPARE(shownAfterSteps(1), QList<int>{2});
    }

    void dotsFollowWholePages()
    {
        m_view->setItemArr(banners(3));
        QCOMPARE(m_view->currentPage(), 0);
        // The dot counts only whole pages. 374.6 / 375 is still page 0, 749 is still page 1, and a
        // negative offset stays at 0.
        m_view->scrollViewDidScroll(374.6);
        QCOMPARE(m_view->currentPage(), 0);
        m_view->scrollViewDidScroll(375);
        QCOMPARE(m_view->currentPage(), 1);
        m_view->scrollViewDidScroll(749);
        QCOMPARE(m_view->currentPage(), 1);
        m_view->scrollViewDidScroll(-20); // overscroll at the start
        QCOMPARE(m_view->currentPage(), 0);
    }

    void tapReportsTheIndex()
    {
        QList<int> taps;
        m_view->getSelectedResult([&taps](int index) { taps.append(index); });
        m_view->setItemArr(banners(3));
        m_view->didSelectItemAtIndex(2);
        // There is no index 3 among three banners, so this tap reaches no callback.
        m_view->didSelectItemAtIndex(3);
        QCOMPARE(taps, QList<int>{2});
        // The base comes from the environment and goes in front of each banner's relative photo
        // path.
        qputenv("KELO_IMAGE_BASE_URL", "http://img.test");
        QCOMPARE(m_view->imageUrls().at(2), QStringLiteral("http://img.test/upload/banner/3.jpg"));
        qunsetenv("KELO_IMAGE_BASE_URL");
    }

    void scheduleEndsWithTheCarousel()
    {
        m_view->setItemArr(banners(3));
        QCOMPARE(m_clock->pendingCount(), 1);
        // When the view is destroyed, its pending step is removed from the clock.
        m_view.reset();
        QCOMPARE(m_clock->pendingCount(), 0);
    }

};

QTEST_MAIN(tst_HomeBannerView)
#include "tst_HomeBannerView.moc"
