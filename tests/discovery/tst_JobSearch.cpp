// Search and hot jobs: the tag clouds' heights, packing and looks; the search screen's idle state,
// history, modes and paging against the fake server; the hot-jobs batches and taps.
#include "HostileReplies.h"
#include "QuickSupport.h"
#include "JobListFixtures.h"
#include "JobNomalCell.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "core/RecordMapper.h"
#include "base/Window.h"
#include "db/LocalDicDataBaseManager.h"
#include "hotjobs/HotJobsViewController.h"
#include "records/ZRJobListResponse.h"
#include "router/LinkRouter.h"
#include "search/HotItems.h"
#include "search/SearchJobsView.h"
#include "search/SearchJobsViewController.h"
#include "search/SearchJobsViewFlowLayout.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"
#include "widgets/ViewFeedback.h"
#include "widgets/ViewHelpers.h"

#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using kelo::fake::Fault;
using kelo::test::OpenedScreen;

namespace {

// Wraps each name in a map under "name", the item shape that the clouds and the history tags use.
QVariantList named(const QStringList &names)
{
    QVariantList list;
    for (const QString &name : names)
        list.append(QVariantMap{{"name", name}});
    return list;
}

// The reverse of named. An item without a name reads as an empty string, so an empty entry shows
// up in a compare.
QStringList namesOf(const QVariantList &items)
{
    QStringList names;
    for (const QVariant &item : items)
        names.append(item.toMap().value("name").toString());
    return names;
}

QJsonArray hotItems(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"name", QStringLiteral("热%1").arg(i)}, {"clickUrl", QStringLiteral("kelo://item=%1").arg(i)}});
    return list;
}

} // namespace

class tst_JobSearch : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    // Set by showSearch and cleared in cleanup. Tests call showSearch before they use it.
    SearchJobsViewController *m_search = nullptr;
    // Links that init's router stub received, in order.
    QStringList m_links;

    // Pushes a search screen in the mode, as an opener does.
    void showSearch(int type, const std::function<void(SearchJobsViewController *)> &configure = {})
    {
        // The mode and configure are applied before the push. A screen opened in a mode that
        // searches at once therefore already has its job type or point when it appears.
        f.showStack(new ModelViewController);
        m_search = new SearchJobsViewController;
        m_search->setSearchType(type);
        if (configure)
            configure(m_search);
        f.nav->pushViewController(m_search, false);
        QVERIFY(m_search->isInWindow());
    }

    bool replyHandled(const std::function<void()> &action)
    {
        // The spy is created before action runs and counts pageHandled from the paging object. The
        // wait succeeds only if a page is handled within kReplyWithinMs.
        QSignalSpy handled(m_search->paging(), &ListPaging::pageHandled);
        action();
        return handled.wait(kelo::test::kReplyWithinMs);
    }

    // Waits for the hot searches of a keyword screen.
    bool hotSearchesIn()
    {
        // Generous: under the sanitizers' full allocation stacks a reply of a thousand hot items
        // alone takes some twenty seconds to read, several times that on a busy machine.
        return QTest::qWaitFor([&] { return f.server->requestCount("hotsk/typeone") > 0 && !m_search->hotItems().isEmpty(); }, 120000);
    }

private slots:
    // Every test gets stub screens for both detail identifiers, a router that only records links,
    // 25 jobs served in pages for the keyword and job-type search, and a cleared toast record.
    void init()
    {
        f.init();
        for (const char *id : {"JobDetailViewController", "BaoSongDetailViewController"})
            Storyboard::main().registerScreen<OpenedScreen>(QString::fromLatin1(id), QUrl());
        m_links.clear();
        // The stub routes nothing. hotTagSwitchesTheScreenInPlace sets routeLinkFromScreen itself
        // when it needs real routing.
        ModelViewController::setLinkRouter([this](ModelViewController *, const QString &link) { m_links.append(link); });
        test::servePages(*f.server, "job/search/all", 25);
        // The nearby list pages nothing: it says 25 jobs and brings 10, whatever is asked.
        f.server->setHandler("job/search/nearby", [](const fake::RecordedRequest &) {
            // The first argument is the first job's id, as the 700 check in
            // modeSwitchDropsTheOldModesLateReply shows. Because the reply claims 25 jobs but
            // holds only 10, paging alone cannot end the list.
            return QJsonObject{{"code", 200}, {"data", test::pageData(600, 10, 25)}};
        });
        // Clears toasts kept from earlier tests, so the toast checks count only this test's
        // messages.
        f.app->window()->feedback()->clearRecord();
    }

    void cleanup()
    {
        // Undoes exactly what init registered, so the next test's registerScreen starts from
        // nothing.
        for (const char *id : {"JobDetailViewController", "BaoSongDetailViewController"})
            Storyboard::main().unregisterScreen(QString::fromLatin1(id));
        ModelViewController::setLinkRouter({});
        f.cleanup();
        // Cleared so that no test can reach a screen from the one before.
        m_search = nullptr;
    }

    // --- clouds

    void cloudHeights_data()
    {
        // Each line is 35 high with 10 between lines: one line is 35, two are 80 and three are
        // 125. listWidth is the width the tags pack into.
        QTest::addColumn<QList<qreal>>("widths");
        QTest::addColumn<qreal>("listWidth");
        QTest::addColumn<qreal>("height");
        QTest::newRow("no tags: one line") << QList<qreal>{} << 355.0 << 35.0;
        QTest::newRow("one short tag") << QList<qreal>{60} << 355.0 << 35.0;
        // 100 + 10 + 245 = 355 equals the list width, yet the tags count two lines. With 244 the
        // sum is 354 and they stay on one.
        QTest::newRow("exact fill counts a new line") << QList<qreal>{100, 245} << 355.0 << 80.0;
        QTest::newRow("one short of the edge") << QList<qreal>{100, 244} << 355.0 << 35.0;
        // A single tag wider than the list counts as two lines, 80, and is not just clipped.
        QTest::newRow("too-wide first tag") << QList<qreal>{400} << 355.0 << 80.0;
        // 200 + 10 + 200 = 410 > 355, so each tag takes its own line: 3 × 35 + 2 × 10 = 125.
        QTest::newRow("three lines") << QList<qreal>{200, 200, 200} << 355.0 << 125.0;
    }

    void cloudHeights()
    {
        QFETCH(QList<qreal>, widths);
        QFETCH(qreal, listWidth);
        QFETCH(qreal, height);
        QCOMPARE(SearchJobsView::collectionHeightFor(widths, listWidth), height);
    }

    void cloudViews()
    {
        // The view's height is its cloud plus 50: 35 + 50 = 85 here, and 80 + 50 = 130 for the
        // wide tag below.
        SearchJobsView oneTag(SearchTagsHot, 375);
        oneTag.setItemArr(named({"家教"}));
        QCOMPARE(oneTag.height(), 85.0);
        const QVariantMap tag = oneTag.tags().constFirst().toMap();
        QCOMPARE(tag.value("x").toReal(), 0.0);
        QCOMPARE(tag.value("width").toReal(), SearchJobsView::getCollectionItemWidthWith("家教"));
        QCOMPARE(tag.value("background").value<QColor>(), QColor(0, 186, 255));
        QCOMPARE(tag.value("textColor").value<QColor>(), QColor(255, 255, 255));

        // A tag wider than the list is drawn list-wide and counts two lines.
        SearchJobsView wide(SearchTagsHot, 375);
        // Forty copies of one wide character, far wider than the 355 the tags pack into.
        wide.setItemArr(named({QString(40, QChar(0x5BB6))}));
        QCOMPARE(wide.height(), 130.0);
        // The tag is drawn at the list width, 355 in a 375 view, and is not as wide as its text.
        QCOMPARE(wide.tags().constFirst().toMap().value("width").toReal(), 355.0);

        // History: bordered white tags, the last grey without a border.
        SearchJobsView history(SearchTagsHistory, 375);
        // The last history entry is the clear-history tag, which is drawn apart from the words.
        history.setItemArr(named({"奶茶", "家教", "清空记录"}));
        const QVariantList tags = history.tags();
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(tags.at(i).toMap().value("borderWidth").toReal(), ViewHelpers::hairline());
            QCOMPARE(tags.at(i).toMap().value("background").value<QColor>(), QColor(255, 255, 255));
        }
        QCOMPARE(tags.at(2).toMap().value("borderWidth").toReal(), 0.0);
        QCOMPARE(tags.at(2).toMap().value("background").value<QColor>(), QColor(240, 240, 240));
        QCOMPARE(tags.at(2).toMap().value("textColor").value<QColor>(), QColor(0, 0, 0));

        int tapped = -1;
        // The callback receives the tapped index. didSelectItemAtIndex passes it on without
        // changing it.
        history.getSearchJobsViewSelectedResult([&](int i) { tapped = i; });
        history.didSelectItemAtIndex(1);
        QCOMPARE(tapped, 1);
    }

    void tagsPackToTheLeft()
    {
        using namespace SearchJobsViewFlowLayout;
        // Four 35-high tags in 355. The first ends at 50, so the second starts at 60, after the 10
        // gap. The second's edge at 120.6 is cut to 120, so the third starts at 130. 130 + 70 + 10
        // = 210, and 210 + 200 = 410 > 355, so the fourth goes to y 35 + 10 = 45.
        const QList<QRectF> frames =
            layoutAttributes({QSizeF(50, 35), QSizeF(60.6, 35), QSizeF(70, 35), QSizeF(200, 35)}, 355);
        QCOMPARE(frames.at(0).x(), 0.0);
        QCOMPARE(frames.at(1).x(), 60.0);
        QCOMPARE(frames.at(2).x(), 130.0); // the edge before it cut to a whole number
        QCOMPARE(frames.at(2).y(), 0.0);
        // The fourth does not fit: the start of the next line.
        QCOMPARE(frames.at(3).topLeft(), QPointF(0, 45));
        // The base layout spreads the first line to both edges.
        QCOMPARE(baseFrames({QSizeF(50, 35), QSizeF(50, 35)}, 355).at(1).right(), 355.0);
    }

    // --- search screen

    void keywordIdleStateWithBothClouds()
    {
        // Stored 奶茶 first and 家教 second. The history shows newest first, then the clear tag.
        LocalDicDataBaseManager::insertSearchRecordDataWith(QStringLiteral("奶茶"));
        LocalDicDataBaseManager::insertSearchRecordDataWith(QStringLiteral("家教"));
        showSearch(SearchTypeKeyword);
        QVERIFY(m_search->recordView());
        QCOMPARE(m_search->recordView()->title(), QStringLiteral("历史记录"));
        QCOMPARE(namesOf(m_search->recordView()->itemArr()), (QStringList{"家教", "奶茶", "清空记录"}));
        QVERIFY(hotSearchesIn());
        QVERIFY(m_search->hotSearchView());
        QCOMPARE(m_search->hotSearchView()->title(), QStringLiteral("热门搜索"));
        // The hot-search request sends cityId 126, the same city the searches in keysOfEachMode
        // send.
        QCOMPARE(f.server->requestsTo("hotsk/typeone").constFirst().param("cityId"), "126");
        // Nothing is searched until the student asks.
        QCOMPARE(f.server->requestCount("job/search/all"), 0);
        QCOMPARE(f.server->requestCount("job/search/nearby"), 0);
        QCOMPARE(m_search->paging()->count(), 0);

        // A hot tag goes to the link router.
        m_search->hotTagTapped(1);
        // The link of hot tag 1 reaches the router as it is; the screen does not read it.
        QCOMPARE(m_links, QStringList{"kelo://typejoblist=5"});

        // "清空记录" empties the history and takes the header away.
        m_search->historyTagTapped(2);
        // Index 2 is the clear tag. It removes the stored words as well as the history view, and
        // the hot cloud stays.
        QVERIFY(!m_search->recordView());
        QVERIFY(LocalDicDataBaseManager::getSearchRecordArr().isEmpty());
        QVERIFY(m_search->hotSearchView());
    }

    // Both clouds in the app's window, the hot one taller than the screen: each is as high as its
    // tags need (white under them), and a finger scrolling the list brings the last hot tag into view.
    void longHotCloudScrollsIntoView()
    {
        LocalDicDataBaseManager::insertSearchRecordDataWith(QStringLiteral("奶茶"));
        // 80 hot items make a cloud taller than the window. One stored word makes a short history
        // cloud above it.
        f.server->setReplyData("hotsk/typeone", hotItems(80));
        showSearch(SearchTypeKeyword);
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::loadInWindow(engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(window);
        QVERIFY(hotSearchesIn());
        QQuickItem *history = nullptr;
        QQuickItem *hot = nullptr;
        QTRY_VERIFY((history = test::findTopmostItem(window->contentItem(), "recordView")));
        QTRY_VERIFY((hot = test::findTopmostItem(window->contentItem(), "hotSearchView")));
        // A retry, because the QML item takes the controller's height on a later frame.
        QTRY_COMPARE(hot->height(), m_search->hotSearchView()->height());
        QVERIFY(hot->height() > window->height());
        QCOMPARE(history->height(), m_search->recordView()->height());
        // Each cloud's parent is exactly as high as the cloud, so no blank band follows either
        // one.
        QCOMPARE(history->parentItem()->height(), history->height());
        QCOMPARE(hot->parentItem()->height(), hot->height());

        // The flickable list is reached through searchTableView's list property. The drags and the
        // moving check act on it.
        QQuickItem *list = test::findTopmostItem(window->contentItem(), "searchTableView")->property("list").value<QQuickItem *>();
        QVERIFY(list);
        const QList<QQuickItem *> tags = test::findAllItems(hot, "jobTypeCell");
        QCOMPARE(tags.size(), 80);
        // Scene y of the last tag's bottom: its top plus the 35 tag height.
        const auto lastTagBottom = [&] { return tags.constLast()->mapToScene(QPointF(0, 35)).y(); };
        // Up to 12 upward drags. Each waits until the list stops moving, and the loop stops once
        // the last tag's bottom is inside the window.
        for (int i = 0; i < 12 && lastTagBottom() > window->height(); ++i) {
            test::dragUp(window, 600, 150);
            QTRY_VERIFY(!list->property("moving").toBool());
        }
        QVERIFY2(lastTagBottom() <= window->height(), qPrintable(QString::number(lastTagBottom())));
        // The list rests with the whole cloud above its bottom edge.
        QVERIFY(hot->mapToScene(QPointF(0, hot->height())).y() <= window->height());
    }

    // The history tags drawn by the software renderer in the app's window: each bordered tag shows
    // its blue border on all four sides, wherever the packing puts it (half-pixel borders lost the
    // right and bottom edges).
    void historyTagsDrawEveryBorder()
    {
        // Six words of different lengths, so the packing puts tag edges at many x positions.
        for (const char *word : {"奶茶", "家教", "发传单", "促销员", "会展礼仪", "快递分拣"})
            LocalDicDataBaseManager::insertSearchRecordDataWith(QString::fromUtf8(word));
        showSearch(SearchTypeKeyword);
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::loadInWindow(engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(window);
        QQuickItem *history = nullptr;
        QTRY_VERIFY((history = test::findTopmostItem(window->contentItem(), "recordView")));
        const QList<QQuickItem *> tags = test::findAllItems(history, "jobTypeCell");
        QCOMPARE(tags.size(), 7); // six words and "清空记录"
        // True if any pixel in the band is clearly blue. White and the clear tag's grey fail
        // because their red is at least 240, over the red < 160 limit.
        const auto blueIn = [](const QImage &shot, const QRect &band) {
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c.blue() > 200 && c.red() < 160 && c.green() < 225)
                        return true;
                }
            return false;
        };
        // Waits until the first tag has been laid out, then 100 ms more for a drawn frame before
        // grabbing.
        QTRY_VERIFY(tags.constFirst()->isVisible() && tags.constFirst()->width() > 0);
        QTest::qWait(100);
        const QImage shot = window->grabWindow();
        // i + 1 < size skips the last tag, the clear entry, which has no border.
        for (qsizetype i = 0; i + 1 < tags.size(); ++i) {
            const QRectF r(tags.at(i)->mapToScene(QPointF(0, 0)), tags.at(i)->size());
            const int left = int(std::floor(r.left()));
            // The right and bottom edges use ceil − 1, the last whole pixel the tag covers. A tag
            // ending at 120.4 is checked around column 120.
            const int right = int(std::ceil(r.right())) - 1;
            const int top = int(std::floor(r.top()));
            const int bottom = int(std::ceil(r.bottom())) - 1;
            const int midX = int(r.center().x());
            const int midY = int(r.center().y());
            const QString name = tags.at(i)->property("titleLabel").value<QObject *>()->property("text").toString();
            // Each side's pixels, one pixel either way of the edge, at the middle of the side.
            QVERIFY2(blueIn(shot, QRect(QPoint(midX - 3, top - 1), QPoint(midX + 3, top + 1))), qPrintable(name + " top"));
            QVERIFY2(blueIn(shot, QRect(QPoint(midX - 3, bottom - 1), QPoint(midX + 3, bottom + 1))), qPrintable(name + " bottom"));
            QVERIFY2(blueIn(shot, QRect(QPoint(left - 1, midY - 3), QPoint(left + 1, midY + 3))), qPrintable(name + " left"));
            QVERIFY2(blueIn(shot, QRect(QPoint(right - 1, midY - 3), QPoint(right + 1, midY + 3))), qPrintable(name + " right"));
        }
    }

    void hotTagSwitchesTheScreenInPlace()
    {
        // With the app's router: a job-type link from a hot tag reuses this search screen.
        ModelViewController::setLinkRouter(routeLinkFromScreen);
        // The fake server's hot reply is needed before hotTagTapped(1) has a link to route.
        showSearch(SearchTypeKeyword);
        QVERIFY(hotSearchesIn());
        m_search->setSearchText(QStringLiteral("兼职"));
        // The router switches the mode and searches at once, with the field's word and job type 5,
        // from page 1.
        QVERIFY(replyHandled([&] { m_search->hotTagTapped(1); })); // "kelo://typejoblist=5"
        QCOMPARE(f.nav->topViewController(), m_search);
        // The same screen, now in job-type mode, and the hot cloud is gone because a search has
        // run.
        QCOMPARE(m_search->searchType(), int(SearchTypeJobType));
        QVERIFY(!m_search->hotSearchView());
        const fake::RecordedRequest r = f.server->requestsTo("job/search/all").constLast();
        QCOMPARE(r.param("jobTypes"), "5");
        QCOMPARE(r.param("query"), "兼职");
        QCOMPARE(r.param("pageNum"), "1");
        // Nothing was stored: only searches from the field are.
        QVERIFY(LocalDicDataBaseManager::getSearchRecordArr().isEmpty());
    }

    void lateHotSearchesStayAwayAfterASearch()
    {
        // The hot-search reply comes 300 ms late, after the keyword search has already been
        // handled.
        f.server->setFault("hotsk/typeone", Fault::delay(300));
        showSearch(SearchTypeKeyword);
        m_search->setSearchText(QStringLiteral("奶茶"));
        QVERIFY(replyHandled([&] { m_search->searchAction(); }));
        // The late items are still stored on the screen. Only the cloud stays hidden, because a
        // search has already run.
        QVERIFY(QTest::qWaitFor([&] { return !m_search->hotItems().isEmpty(); }, kelo::test::kReplyWithinMs));
        QVERIFY(!m_search->hotSearchView());
    }

    void keywordWithoutHistoryOrHotItems_data()
    {
        QTest::addColumn<QJsonValue>("data");
        // An empty array, an object where a list belongs, and items whose names are not text. None
        // of them yields a hot tag.
        QTest::newRow("empty list") << QJsonValue(QJsonArray());
        QTest::newRow("not a list") << QJsonValue(QJsonObject{{"name", "x"}});
        QTest::newRow("items without a text name") << QJsonValue(QJsonArray{QJsonObject{{"name", 3}}, QJsonValue(7)});
    }

    void keywordWithoutHistoryOrHotItems()
    {
        QFETCH(QJsonValue, data);
        f.server->setReplyData("hotsk/typeone", data);
        showSearch(SearchTypeKeyword);
        // No words are stored, so no history view is made.
        QVERIFY(!m_search->recordView());
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount("hotsk/typeone") == 1; }, kelo::test::kReplyWithinMs));
        // After the one request, 100 ms lets the reply be handled before the check that no cloud
        // came.
        QTest::qWait(100);
        QVERIFY(!m_search->hotSearchView());
    }

    void hotSearchFailureGoesToTheErrorRule()
    {
        // A 500 envelope's message reaches the window's toast word for word, and no cloud is made.
        f.server->setFault("hotsk/typeone", Fault::envelope(500, QStringLiteral("热搜出错")));
        showSearch(SearchTypeKeyword);
        QVERIFY(QTest::qWaitFor([&] { return !f.app->window()->feedback()->toastMessages().isEmpty(); }, kelo::test::kReplyWithinMs));
        QCOMPARE(f.app->window()->feedback()->toastMessages(), QStringList{"热搜出错"});
        QVERIFY(!m_search->hotSearchView());
    }

    void keysOfEachMode()
    {
        // Keyword: the word as typed, no job type.
        showSearch(SearchTypeKeyword);
        // The spaces are kept: the word is sent and stored exactly as typed.
        m_search->setSearchText(QStringLiteral(" 奶茶 "));
        QVERIFY(replyHandled([&] { m_search->searchAction(); }));
        fake::RecordedRequest r = f.server->requestsTo("job/search/all").constLast();
        // Four parameters: cityId, query, pageNum and pageSize.
        QCOMPARE(r.query.size(), 4);
        QCOMPARE(r.param("cityId"), "126");
        QCOMPARE(r.param("query"), " 奶茶 ");
        QCOMPARE(r.param("pageNum"), "1");
        QCOMPARE(r.param("pageSize"), "10");
        QVERIFY(!m_search->recordView() && !m_search->hotSearchView());
        QCOMPARE(namesOf(LocalDicDataBaseManager::getSearchRecordArr()), QStringList{" 奶茶 "});

        // Job type, switched in place by the router: the field's word and the type.
        m_search->setJobTypeId(5);
        QVERIFY(replyHandled([&] { m_search->searchJobWithSearchJobType(SearchTypeJobType); }));
        r = f.server->requestsTo("job/search/all").constLast();
        // The same four plus jobTypes. The field's word is kept in job-type mode.
        QCOMPARE(r.query.size(), 5);
        QCOMPARE(r.param("jobTypes"), "5");
        QCOMPARE(r.param("query"), " 奶茶 ");

        // Nearby: exactly the point.
        m_search->setLon(117.28075);
        m_search->setLat(31.73482);
        QVERIFY(replyHandled([&] { m_search->searchJobWithSearchJobType(SearchTypeNearby); }));
        r = f.server->requestsTo("job/search/nearby").constLast();
        // Only lat and lon are sent: no city, word or paging.
        QCOMPARE(r.query.size(), 2);
        QCOMPARE(r.param("lat").toDouble(), 31.73482);
        QCOMPARE(r.param("lon").toDouble(), 117.28075);

        // Searching again goes back to keyword mode: no job type.
        QVERIFY(replyHandled([&] { m_search->searchAction(); }));
        // searchAction goes back to keyword mode and drops jobTypes from the request.
        QVERIFY(!f.server->requestsTo("job/search/all").constLast().hasParam("jobTypes"));
        QCOMPARE(m_search->searchType(), int(SearchTypeKeyword));
        // Only searches from the field store words.
        QCOMPARE(LocalDicDataBaseManager::getSearchRecordArr().size(), 1);
    }

    void openedInAModeSearchesAtOnce()
    {
        // A screen opened in job-type mode searches with its type at once. It asks for no hot
        // items and shows no history.
        showSearch(SearchTypeJobType, [](SearchJobsViewController *s) { s->setJobTypeId(8); });
        QVERIFY(QTest::qWaitFor([&] { return m_search->paging()->count() == 10; }, kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestsTo("job/search/all").constFirst().param("jobTypes"), "8");
        QCOMPARE(f.server->requestCount("hotsk/typeone"), 0);
        QVERIFY(!m_search->recordView());
    }

    void emptyWordShowsAToastOnly()
    {
        showSearch(SearchTypeKeyword);
        QVERIFY(hotSearchesIn());
        f.server->clearRequests();
        m_search->searchAction();
        // The toast goes to the screen's own feedback, not the window's.
        QCOMPARE(m_search->feedback()->toastMessages(), QStringList{"请输入搜索内容"});
        QTest::qWait(100);
        // clearRequests above makes any request sent by the empty search count here.
        QCOMPARE(f.server->requestCount(), 0);
        QVERIFY(LocalDicDataBaseManager::getSearchRecordArr().isEmpty());
        QVERIFY(m_search->hotSearchView());
    }

    void historyKeepsTenWordsNewestFirst()
    {
        // Ten words used in ten earlier seconds, 词9 the latest.
        LocalDicDataBaseManager::insertSearchRecordDataWith(QStringLiteral("x"));
        LocalDicDataBaseManager::deleteAllSearchRecord();
        {
            // The database is opened in its own scope, so it is closed before the screen reads the
            // history.
            SQLite::Database db(LocalDicDataBaseManager::localDicDBPath().toStdString(), SQLite::OPEN_READWRITE);
            for (int i = 0; i < 10; ++i) {
                SQLite::Statement put(db, "INSERT INTO SearchRecord (name, updatetime) VALUES (?, ?)");
                put.bind(1, QStringLiteral("词%1").arg(i).toStdString());
                // updatetime runs 1000 to 1009, so 词9 is newest and 词0 oldest.
                put.bind(2, 1000 + i);
                put.exec();
            }
        }
        const QString quote = QStringLiteral("it's");
        const QString injection = QStringLiteral("'); DROP TABLE SearchRecord; --");
        showSearch(SearchTypeKeyword);
        QCOMPARE(m_search->recordView()->itemArr().size(), 11); // ten words and "清空记录"

        // A history word: into the field, searched, to the front (the oldest word goes).
        QVERIFY(replyHandled([&] { m_search->historyTagTapped(4); }));
        QCOMPARE(m_search->searchText(), QStringLiteral("词5"));
        QCOMPARE(f.server->requestsTo("job/search/all").constLast().param("query"), "词5");
        QStringList words = namesOf(LocalDicDataBaseManager::getSearchRecordArr());
        // 词5 moves to the front without a copy, and the oldest word, 词0, is dropped: 9 remain.
        QCOMPARE(words.size(), 9);
        QCOMPARE(words.constFirst(), QStringLiteral("词5"));
        QCOMPARE(words.count(QStringLiteral("词5")), 1);
        QVERIFY(!words.contains(QStringLiteral("词0")));

        // A word with a quote and one shaped like SQL are both sent and stored as they are. The
        // history read afterwards shows the table still holds them.
        for (const QString &word : {quote, injection}) {
            m_search->setSearchText(word);
            QVERIFY(replyHandled([&] { m_search->searchAction(); }));
            QCOMPARE(f.server->requestsTo("job/search/all").constLast().param("query"), word);
        }
        words = namesOf(LocalDicDataBaseManager::getSearchRecordArr());
        // 9 + 2 = 11 is over the cap of 10, so the oldest remaining word, 词1, goes.
        QCOMPARE(words.size(), 10);
        // The two new words and 词5 are the three newest.
        QVERIFY(words.mid(0, 3).contains(injection) && words.mid(0, 3).contains(quote));
        QVERIFY(!words.contains(QStringLiteral("词1")));
    }

    void modeSwitchDropsTheOldModesLateReply()
    {
        // Keyword pages claim 30 jobs with ids from 100, so the keyword mode has a footer. Nearby
        // brings all 3 of 3, with ids from 700.
        f.server->setHandler("job/search/all", [](const fake::RecordedRequest &) {
            return QJsonObject{{"code", 200}, {"data", test::pageData(100, 10, 30)}};
        });
        f.server->setHandler("job/search/nearby", [](const fake::RecordedRequest &) {
            return QJsonObject{{"code", 200}, {"data", test::pageData(700, 3, 3)}};
        });
        showSearch(SearchTypeKeyword);
        m_search->setSearchText(QStringLiteral("奶茶"));
        QVERIFY(replyHandled([&] { m_search->searchAction(); }));
        QVERIFY(m_search->paging()->hasRefreshFooter());
        // Only the next keyword request is held. The pull-down sends it, and it waits at the
        // server.
        f.server->setFault("job/search/all", Fault::hold().once());
        m_search->paging()->refreshHeader()->beginRefreshing();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->heldCount("job/search/all"), 1, test::kReplyWithinMs);
        // The mode switches to nearby while the keyword refresh is still held.
        QVERIFY(replyHandled([&] { m_search->searchJobWithSearchJobType(SearchTypeNearby); }));
        QCOMPARE(m_search->paging()->itemAt<ZRJobInfo>(0).id, 700);
        // The keyword search's footer went with its mode.
        QVERIFY(!m_search->paging()->hasRefreshFooter());
        // Made before the release, so it sees the client receive the keyword reply.
        test::ClientReplies replies;
        f.server->release("job/search/all");
        QVERIFY(replies.waitFor("job/search/all"));
        // Still nearby's 3 jobs with 700 first. The keyword reply that came after the switch is
        // dropped.
        QCOMPARE(m_search->paging()->count(), 3);
        QCOMPARE(m_search->paging()->itemAt<ZRJobInfo>(0).id, 700);
    }

    void nearbyHasNoLoadMoreFooter()
    {
        // With a point set, the nearby screen searches at once and gets init's reply of 10 jobs
        // out of 25.
        showSearch(SearchTypeNearby, [](SearchJobsViewController *s) {
            s->setLat(31.7);
            s->setLon(117.2);
        });
        QVERIFY(QTest::qWaitFor([&] { return m_search->paging()->count() == 10; }, kelo::test::kReplyWithinMs));
        // No footer, even though 25 claimed jobs exceed the 10 brought.
        QVERIFY(!m_search->paging()->hasRefreshFooter());
        QVERIFY(m_search->paging()->hasRefreshHeader());
        // A pull-down repeats the nearby request.
        f.server->clearRequests();
        QVERIFY(replyHandled([&] { m_search->paging()->refreshHeader()->beginRefreshing(); }));
        QCOMPARE(f.server->requestCount("job/search/nearby"), 1);
        QCOMPARE(f.server->requestCount("job/search/all"), 0);
        QCOMPARE(m_search->paging()->count(), 10);
    }

    void reloadRepeatsTheFailedMode()
    {
        // once: only the first nearby request fails, so the reload succeeds.
        f.server->setFault("job/search/nearby", Fault::envelope(500, QStringLiteral("附近出错")).once());
        showSearch(SearchTypeNearby);
        // The failure shows the reload button instead of any toast on the screen or the window.
        QVERIFY(QTest::qWaitFor([&] { return m_search->paging()->loadingView()->reloadButtonVisible(); }, kelo::test::kReplyWithinMs));
        QVERIFY(m_search->feedback()->toastMessages().isEmpty());
        QVERIFY(f.app->window()->feedback()->toastMessages().isEmpty());
        f.server->clearRequests();
        QVERIFY(replyHandled([&] { m_search->paging()->loadingView()->reloadBtnAction(); }));
        QCOMPARE(f.server->requestCount("job/search/nearby"), 1);
        QCOMPARE(m_search->paging()->count(), 10);
    }

    void keywordPagingAndRowsByKind()
    {
        // Page 2 brings 5 jobs with ids from 300. Page 1 has express job 21, elite with a red
        // packet, and part-time jobs 22 to 30. Its count of 15 leaves one more page.
        f.server->setHandler("job/search/all", [](const fake::RecordedRequest &r) {
            if (r.param("pageNum") == "2")
                return QJsonObject{{"code", 200}, {"data", test::pageData(300, 5, 15)}};
            QJsonArray list;
            QJsonObject express = test::jobJson(21, 2);
            express["isElite"] = 1;
            express["redpaper"] = 5;
            list.append(express);
            for (int i = 0; i < 9; ++i)
                list.append(test::jobJson(22 + i, 1));
            return QJsonObject{{"code", 200}, {"data", QJsonObject{{"count", 15}, {"list", list}, {"t", test::kServerTime}}}};
        });
        showSearch(SearchTypeKeyword);
        m_search->setSearchText(QStringLiteral("展"));
        QVERIFY(replyHandled([&] { m_search->searchAction(); }));
        QVERIFY(m_search->paging()->hasRefreshFooter());
        // The paging keeps the reply's t as its now, and the time texts are measured against it.
        QCOMPARE(m_search->paging()->nowTime(), test::kServerTime);
        const JobNomalCellData express = m_search->paging()->model()->formAt(0).value<JobNomalCellData>();
        QCOMPARE(express.identifier, QStringLiteral("JobEliteRedCell"));
        QCOMPARE(express.timeText, QStringLiteral("还剩1天"));
        QVERIFY(replyHandled([&] { m_search->paging()->refreshFooter()->beginRefreshing(); }));
        QCOMPARE(f.server->requestsTo("job/search/all").constLast().param("pageNum"), "2");
        QCOMPARE(m_search->paging()->count(), 15);
        // 10 + 5 = 15 reaches the count, so the footer shows that no more data is left.
        QVERIFY(m_search->paging()->refreshFooter()->noMoreDataShown());

        // The express row opens the express detail screen with its title. The part-time row opens
        // the job detail screen. Both pass the job's id.
        m_search->didSelectRowAtIndex(0);
        auto *detail = qobject_cast<OpenedScreen *>(f.nav->topViewController());
        QVERIFY(detail);
        QCOMPARE(detail->storyboardIdentifier(), QStringLiteral("BaoSongDetailViewController"));
        QCOMPARE(detail->title(), QStringLiteral("保送详情"));
        QCOMPARE(detail->jobId, 21);
        f.nav->popViewControllerAnimated(false);
        m_search->didSelectRowAtIndex(1);
        detail = qobject_cast<OpenedScreen *>(f.nav->topViewController());
        QCOMPARE(detail->storyboardIdentifier(), QStringLiteral("JobDetailViewController"));
        QCOMPARE(detail->jobId, 22);
    }

    // --- hot jobs

    void hotJobBatches_data()
    {
        // Each batch takes 6 items and wraps round the list: for n = 8, 0–5, then 6, 7, 0–3, then
        // 4–7, 0, 1. With 6 or fewer items every batch is the whole list.
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<QList<int>>>("batches");
        QTest::newRow("8") << 8 << QList<QList<int>>{{0, 1, 2, 3, 4, 5}, {6, 7, 0, 1, 2, 3}, {4, 5, 6, 7, 0, 1}};
        QTest::newRow("12") << 12 << QList<QList<int>>{{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5}};
        QTest::newRow("4") << 4 << QList<QList<int>>{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}};
        QTest::newRow("6") << 6 << QList<QList<int>>{{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}};
    }

    void hotJobBatches()
    {
        QFETCH(int, n);
        QFETCH(QList<QList<int>>, batches);
        f.server->setReplyData("hotsk/typeone", hotItems(n));
        auto *hot = new HotJobsViewController;
        f.nav = new NavigationController(hot);
        // batchChanged fires for the first batch and once for each later call, 3 times in all.
        QSignalSpy batch(hot, &HotJobsViewController::batchChanged);
        f.app->window()->setRootViewController(f.nav);
        QVERIFY(batch.wait(kelo::test::kReplyWithinMs));
        QVERIFY(hot->isChangeButtonShown());
        for (int press = 0; press < batches.size(); ++press) {
            // The first batch comes from the reply. Each later one comes from this call.
            if (press > 0)
                hot->updateDataArrAndReloadTableView();
            QStringList expected;
            for (int i : batches.at(press))
                expected.append(QStringLiteral("热%1").arg(i));
            QCOMPARE(namesOf(hot->dataArr()), expected);
        }
        QCOMPARE(batch.size(), 3);
    }

    // A hostile list of 20,000 hot items, one of them named with 2 million characters: the search
    // screen and the hot-jobs screen keep the list and text caps.
    void hugeHotItemsAreHeldToTheCaps()
    {
        using namespace kelo::RecordMapper;
        // One hot-items reply with 20,000 items, one of them with a very long name, as the comment
        // above says.
        fake::hostile::install(*f.server, fake::hostile::Reply::HugeHotItems);
        const auto withinCaps = [](const QVariantList &items) {
            for (const QVariant &item : items) {
                const QVariantMap map = item.toMap();
                if (map.value("name").toString().size() > MaxNameLength
                    || map.value("clickUrl").toString().size() > MaxTextLength)
                    return false;
            }
            return true;
        };
        showSearch(SearchTypeKeyword);
        QVERIFY(hotSearchesIn());
        // The list is cut to MaxListLength and the long first name to MaxNameLength.
        QCOMPARE(m_search->hotItems().size(), MaxListLength);
        QCOMPARE(m_search->hotItems().constFirst().toMap().value("name").toString().size(), MaxNameLength);
        QVERIFY(withinCaps(m_search->hotItems()));

        // The hot-jobs screen asks for the same reply and applies the same caps to its own list.
        auto *hot = new HotJobsViewController;
        f.nav = new NavigationController(hot);
        QSignalSpy batch(hot, &HotJobsViewController::batchChanged);
        f.app->window()->setRootViewController(f.nav);
        // 20,000 items of 100 characters: parsing them is slow under the sanitizers
        QTRY_VERIFY_WITH_TIMEOUT(!batch.isEmpty(), 60000);
        QCOMPARE(hot->hotJobsArr().size(), MaxListLength);
        QVERIFY(withinCaps(hot->hotJobsArr()));
    }

    void hotJobTapRoutesItsLink()
    {
        f.server->setReplyData("hotsk/typeone", hotItems(8));
        auto *hot = new HotJobsViewController;
        f.nav = new NavigationController(hot);
        QSignalSpy batch(hot, &HotJobsViewController::batchChanged);
        f.app->window()->setRootViewController(f.nav);
        QVERIFY(batch.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestsTo("hotsk/typeone").constFirst().param("cityId"), "126");
        // The second batch is 6, 7, 0–3, so tag 1001, place 1, routes 热7's link.
        hot->updateDataArrAndReloadTableView();
        hot->btnAction(1001);
        QCOMPARE(m_links, QStringList{"kelo://item=7"});
        hot->btnAction(1006); // no sixth place
        QCOMPARE(m_links.size(), 1);

        // Places: the first centred at 0.1 H, the second and third 40 lower at either side.
        QCOMPARE(HotJobsViewController::bubbleFrame(0, 375, 667), QRectF(142.5, 66.7, 90, 140));
        // Bubbles are 90 × 140. Place 0 is centred at (375 − 90) / 2 = 142.5 and sits at 0.1 × 667
        // = 66.7. Place 1 is 95 to the left and 40 lower. Place 5 is 95 to the right, at 66.7 +
        // 120 = 186.7.
        QCOMPARE(HotJobsViewController::bubbleFrame(1, 375, 667), QRectF(47.5, 106.7, 90, 140));
        QCOMPARE(HotJobsViewController::bubbleFrame(5, 375, 667), QRectF(237.5, 186.7, 90, 140));
        // The 100-wide button is centred at 137.5, and 376.7 is 66.7 + 310.
        QCOMPARE(HotJobsViewController::changeButtonFrame(375, 667), QRectF(137.5, 376.7, 100, 35));
    }

    void hotJobsWithoutItemsOrFailing_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<bool>("button");
        // An empty list or data that is not a list still shows the change button and no toast. A
        // server error shows its message and no button.
        QTest::newRow("no items") << 200 << QJsonValue(QJsonArray()) << true;
        QTest::newRow("data not a list") << 200 << QJsonValue(QStringLiteral("x")) << true;
        QTest::newRow("server code") << 500 << QJsonValue() << false;
    }

    void hotJobsWithoutItemsOrFailing()
    {
        QFETCH(int, code);
        QFETCH(QJsonValue, data);
        QFETCH(bool, button);
        if (code == 200)
            f.server->setReplyData("hotsk/typeone", data);
        else
            f.server->setFault("hotsk/typeone", Fault::envelope(code, QStringLiteral("热门出错")));
        auto *hot = new HotJobsViewController;
        f.showStack(hot);
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount("hotsk/typeone") == 1; }, kelo::test::kReplyWithinMs));
        // 150 ms lets the one reply be handled before the screen's state is read.
        QTest::qWait(150);
        QVERIFY(hot->dataArr().isEmpty());
        QCOMPARE(hot->isChangeButtonShown(), button);
        QCOMPARE(f.app->window()->feedback()->toastMessages(),
                 button ? QStringList() : QStringList{QStringLiteral("热门出错")});
    }
};

QTEST_MAIN(tst_JobSearch)
#include "tst_JobSearch.moc"
