// The in-app web page against two real HTTP servers on loopback: ours (the API and image host,
// 127.0.0.1) and a foreign one (127.0.0.2). The session headers reach our host only on the app's
// own load of the page; a redirect of that load off our host is stopped and the address opened
// afresh without them; a window the page opens, whichever way, shows in the page as the page made
// it, under the same rules; a stopped load, and one that fails after the bar's hold, end the progress bar. Also the
// web engine's sandbox rule.
#include "JobListFixtures.h"
#include "TestSupport.h"
#include "WebEngineSetup.h"
#include "base/Storyboard.h"
#include "store/ProjectUtilStore.h"
#include "web/ModelWebViewController.h"
#include "web/WebRequestHeaders.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrlQuery>
#include <QtTest>

using namespace kelo;
using kelo::fake::Fault;
using kelo::fake::RecordedRequest;

namespace {

// One in-app page shown for real: the page's QML screen in a window, loading in Qt WebEngine.
class ShownWebPage {
public:
    explicit ShownWebPage(const QUrl &url)
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine, qmlScreenUrl("Kelo.Discovery", "ModelWebViewController"));
        if (!component.isReady())
            qWarning("%s", qPrintable(component.errorString()));
        page.reset(ModelWebViewController::initWithURL(url));
        m_item.reset(component.createWithInitialProperties({{"controller", QVariant::fromValue(page.get())}}));
        auto *item = qobject_cast<QQuickItem *>(m_item.get());
        if (!item)
            return;
        m_window.resize(375, 603);
        item->setParentItem(m_window.contentItem());
        item->setSize(QSizeF(375, 603));
        m_window.show();
        m_view = item->findChild<QObject *>(QStringLiteral("webView"));
    }
    ~ShownWebPage()
    {
        m_item.reset();
        page.reset();
    }

    bool ready() const { return m_view != nullptr; }
    // A finger's tap at that point of the page.
    void tap(QPoint at) { QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, at); }
    // The words of the loaded page, as the view read them out.
    QString text() const { return m_view ? m_view->property("text").toString() : QString(); }
    // The shown page's address and title, as they are now (a script may change the title).
    QUrl url() const { return m_view ? m_view->property("url").toUrl() : QUrl(); }
    QString title() const { return m_view ? m_view->property("title").toString() : QString(); }
    // The load is over and the progress bar has ended.
    bool settled() const
    {
        return page->progress() == 0.0 && !page->isProgressTimerRunning() && !page->quickBackend()->isLoading();
    }

    std::unique_ptr<ModelWebViewController> page;

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QObject> m_item;
    QObject *m_view = nullptr;
};

QString ownPageText(const fake::FakeServer &server)
{
    return QStringLiteral("青禾兼职 ") + server.baseUrl().toString();
}

bool hasSession(const RecordedRequest &request)
{
    return request.hasHeader("access_token") || request.hasHeader("access_version");
}

} // namespace

class tst_WebPage : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    std::unique_ptr<fake::FakeServer> foreign;

private slots:
    void init()
    {
        f.init();
        ZRLoginData login;
        login.token = "tok-1";
        login.stu.id = 1;
        ProjectUtil::saveLoginInfoWith(login);
        foreign = std::make_unique<fake::FakeServer>();
        foreign->loadFixtures(test::serverFixturesDir());
        QVERIFY(foreign->start(0, QHostAddress(QStringLiteral("127.0.0.2"))));
        QVERIFY(!isOwnServer(foreign->baseUrl(), ownServerBases()));
        QVERIFY(isOwnServer(f.server->baseUrl(), ownServerBases()));
    }
    void cleanup()
    {
        foreign.reset();
        f.cleanup();
    }

    // ---- the rules alone

    void requestRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("initiator");
        QTest::addColumn<QString>("firstParty");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("headers");
        const QString own = "https://api.kelo.cn/a.html", other = "https://evil.example.com/";
        QTest::newRow("the app's load of our page") << own << "" << own << true << true;
        QTest::newRow("the app's load elsewhere") << other << "" << other << true << false;
        QTest::newRow("the app's load, our host on another port")
            << "https://api.kelo.cn:8443/a.html" << "" << "https://api.kelo.cn:8443/a.html" << true << false;
        QTest::newRow("redirected leg onto our host") << own << "" << other << true << false;
        QTest::newRow("our page's image") << "https://img.kelo.cn/x.png" << "https://api.kelo.cn/" << own << false << false;
        QTest::newRow("our page's frame on our host") << own << "https://api.kelo.cn/" << own << false << false;
        QTest::newRow("a frame without initiator at the page's address") << own << "" << own << false << false;
        QTest::newRow("our page's link to our page") << "https://api.kelo.cn/b.html" << "https://api.kelo.cn/"
                                                     << "https://api.kelo.cn/b.html" << true << false;
        QTest::newRow("foreign page's image on our API") << own << "https://evil.example.com/" << other << false << false;
        QTest::newRow("foreign page's link to our page") << own << "https://evil.example.com/" << own << true << false;
    }
    void requestRule()
    {
        QFETCH(QString, url);
        QFETCH(QString, initiator);
        QFETCH(QString, firstParty);
        QFETCH(bool, mainFrame);
        QFETCH(bool, headers);
        const QList<QUrl> own{QUrl("https://api.kelo.cn"), QUrl("https://img.kelo.cn")};
        const HeaderList got = webRequestHeaders(WebRequest{QUrl(url), QUrl(initiator), QUrl(firstParty), mainFrame},
                                                 own, "1.0.0", "tok");
        QCOMPARE(got.isEmpty(), !headers);
    }

    void redirectRule_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("follow");
        QTest::newRow("ours to ours") << "https://api.kelo.cn/a" << "https://img.kelo.cn/b" << true;
        QTest::newRow("ours elsewhere") << "https://api.kelo.cn/a" << "https://evil.example.com/" << false;
        QTest::newRow("ours to our host, plain http") << "https://api.kelo.cn/a" << "http://api.kelo.cn/b" << false;
        QTest::newRow("elsewhere to elsewhere") << "https://a.example.com/" << "https://b.example.com/" << true;
        QTest::newRow("elsewhere to ours") << "https://a.example.com/" << "https://api.kelo.cn/a" << true;
    }
    void redirectRule()
    {
        QFETCH(QString, start);
        QFETCH(QString, target);
        QFETCH(bool, follow);
        const QList<QUrl> own{QUrl("https://api.kelo.cn"), QUrl("https://img.kelo.cn")};
        QCOMPARE(mayFollowRedirect(QUrl(start), QUrl(target), own), follow);
    }

    // The command line the web engine starts with keeps the sandbox unless the process is root or
    // the environment opts out.
    void sandboxFlags_data()
    {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<uint>("uid");
        QTest::addColumn<bool>("optOut");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("user") << QByteArray() << 1000u << false << QByteArray();
        QTest::newRow("user, other flags") << QByteArray("--lang=zh-CN") << 1000u << false << QByteArray("--lang=zh-CN");
        QTest::newRow("root") << QByteArray() << 0u << false << QByteArray("--no-sandbox");
        QTest::newRow("root, other flags") << QByteArray("--lang=zh-CN") << 0u << false
                                           << QByteArray("--lang=zh-CN --no-sandbox");
        QTest::newRow("user, opted out") << QByteArray() << 1000u << true << QByteArray("--no-sandbox");
        QTest::newRow("root, already off") << QByteArray("--no-sandbox") << 0u << false << QByteArray("--no-sandbox");
    }
    void sandboxFlags()
    {
        QFETCH(QByteArray, flags);
        QFETCH(uint, uid);
        QFETCH(bool, optOut);
        QFETCH(QByteArray, expected);
        QCOMPARE(webEngineChromiumFlags(flags, uid, optOut), expected);
    }

    // ---- real pages

    // Our page redirects off our host with each redirect status: the foreign host never sees the
    // session, and the page still opens there.
    void redirectOffOurHost_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fromOurPage");
        for (int status : {301, 302, 303, 307, 308})
            QTest::newRow(qPrintable(QString::number(status))) << status << false;
        QTest::newRow("302, followed from our page") << 302 << true;
    }
    void redirectOffOurHost()
    {
        QFETCH(int, status);
        QFETCH(bool, fromOurPage);
        f.server->setFault("/pages/go", Fault::redirect(status, foreign->baseUrl().resolved(QUrl("/pages/web_own.html"))));
        const QUrl go = f.server->baseUrl().resolved(QUrl("/pages/go"));
        // Our page sends the page on to our redirect itself (a navigation our page starts).
        const QUrl start = !fromOurPage ? go
                                        : QUrl(f.server->baseUrl().toString() + "/pages/web_redirect.html?to="
                                               + QString::fromLatin1(QUrl::toPercentEncoding(go.toString())));
        ShownWebPage shown(start);
        QVERIFY(shown.ready());
        QTRY_COMPARE_WITH_TIMEOUT(shown.text(), ownPageText(*foreign), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(shown.settled(), 5000);
        // The app's own load of our address carried them; nothing that reached the other host did.
        const QString own = fromOurPage ? QStringLiteral("/pages/web_redirect.html") : QStringLiteral("/pages/go");
        QCOMPARE(f.server->requestsTo(own).constFirst().header("access_token"), QByteArray("tok-1"));
        QVERIFY(foreign->requestCount("/pages/web_own.html") > 0);
        for (const RecordedRequest &r : foreign->requests())
            QVERIFY2(!hasSession(r), qPrintable(r.path));
    }

    // A redirect that stays on our host keeps the headers.
    void redirectOnOurHost()
    {
        f.server->setFault("/pages/go", Fault::redirect(302, f.server->baseUrl().resolved(QUrl("/pages/web_own.html"))));
        ShownWebPage shown(f.server->baseUrl().resolved(QUrl("/pages/go")));
        QVERIFY(shown.ready());
        QTRY_COMPARE_WITH_TIMEOUT(shown.text().trimmed(), ownPageText(*f.server), 20000);
        const RecordedRequest page = f.server->requestsTo("/pages/web_own.html").constFirst();
        QCOMPARE(page.header("access_token"), QByteArray("tok-1"));
        QCOMPARE(page.header("access_version"), ProjectUtil::getCurrentAppVersion().toUtf8());
    }

    // Only the app's own load of our page acts with the session. What the page then asks of our
    // host goes without it: its image, its fetch to our API, and a frame, an image and a fetch at
    // our addresses that redirect to another host, which receives them without it too.
    void ownPageRequests()
    {
        const QUrl away = foreign->baseUrl();
        f.server->setFault("/pages/go-frame", Fault::redirect(302, away.resolved(QUrl("/pages/web_own.html"))));
        f.server->setFault("/pages/go-img", Fault::redirect(302, away.resolved(QUrl("/pages/pixel.png"))));
        f.server->setFault("/pages/go-fetch", Fault::redirect(302, away.resolved(QUrl("/v1/api/stu/favor/sum"))));
        // (An address with a fragment, as the marketplace's single-page links have.)
        ShownWebPage shown(f.server->baseUrl().resolved(QUrl("/pages/web_own_assets.html#/detail/1")));
        QVERIFY(shown.ready());
        QTRY_VERIFY_WITH_TIMEOUT(f.server->requestCount("/pages/pixel.png") > 0 && f.server->requestCount("favor/sum") > 0
                                     && foreign->requestCount("/pages/web_own.html") > 0
                                     && foreign->requestCount("/pages/pixel.png") > 0
                                     && foreign->requestCount("favor/sum") > 0,
                                 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shown.text().trimmed(), ownPageText(*f.server), 20000);
        const RecordedRequest page = f.server->requestsTo("/pages/web_own_assets.html").constFirst();
        QCOMPARE(page.header("access_token"), QByteArray("tok-1"));
        QCOMPARE(page.header("access_version"), ProjectUtil::getCurrentAppVersion().toUtf8());
        for (const RecordedRequest &r : foreign->requests())
            QVERIFY2(!hasSession(r), qPrintable(r.path));
        for (const RecordedRequest &r : f.server->requests())
            if (r.path != QLatin1String("/pages/web_own_assets.html"))
                QVERIFY2(!hasSession(r), qPrintable(r.path));
    }

    // A foreign page's image, fetch and link aimed at our host arrive without the session.
    void foreignPageRequests()
    {
        const QUrl page(foreign->baseUrl().toString() + "/pages/web_foreign.html?api="
                        + QString::fromLatin1(QUrl::toPercentEncoding(f.server->baseUrl().toString())));
        ShownWebPage shown(page);
        QVERIFY(shown.ready());
        QTRY_VERIFY_WITH_TIMEOUT(f.server->requestCount("favor/insert") > 0 && f.server->requestCount("job/regi/insert") > 0
                                     && f.server->requestCount("/pages/web_own.html") > 0,
                                 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shown.text(), ownPageText(*f.server), 20000);
        for (const RecordedRequest &r : f.server->requests())
            QVERIFY2(!hasSession(r), qPrintable(r.path));
    }

    // A link with target=_blank and a window.open(), tapped on our page or a foreign one, open their
    // page in this view. That load is the opening page's: it carries no session, and one that our
    // host redirects elsewhere still opens there without it.
    void newWindowOpensInThePage_data()
    {
        QTest::addColumn<bool>("fromOurPage");
        QTest::addColumn<int>("tapY");
        QTest::addColumn<bool>("toOurPage");
        QTest::addColumn<bool>("redirected");
        // The page's link fills its top 200 points, the window.open() button the 200 under them.
        QTest::newRow("our page, link to our page") << true << 100 << true << false;
        QTest::newRow("our page, window.open elsewhere") << true << 300 << false << false;
        QTest::newRow("foreign page, link to our page") << false << 100 << true << false;
        QTest::newRow("foreign page, window.open to our page") << false << 300 << true << false;
        QTest::newRow("our page, window.open to our redirect elsewhere") << true << 300 << false << true;
    }
    void newWindowOpensInThePage()
    {
        QFETCH(bool, fromOurPage);
        QFETCH(int, tapY);
        QFETCH(bool, toOurPage);
        QFETCH(bool, redirected);
        fake::FakeServer &from = fromOurPage ? *f.server : *foreign;
        fake::FakeServer &to = toOurPage ? *f.server : *foreign;
        QUrl target = to.baseUrl().resolved(QUrl("/pages/web_own.html"));
        if (redirected) {
            f.server->setFault("/pages/go", Fault::redirect(302, target));
            target = f.server->baseUrl().resolved(QUrl("/pages/go"));
        }
        ShownWebPage shown(QUrl(from.baseUrl().toString() + "/pages/web_new_window.html?to="
                                + QString::fromLatin1(QUrl::toPercentEncoding(target.toString()))));
        QVERIFY(shown.ready());
        QTRY_VERIFY_WITH_TIMEOUT(shown.text().contains("window.open") && shown.settled(), 20000);
        shown.tap(QPoint(187, tapY));
        QTRY_COMPARE_WITH_TIMEOUT(shown.text().trimmed(), ownPageText(to), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(shown.settled(), 5000);
        // Asked once: the page opened afresh behind a dropped redirect loads at the first try.
        QCOMPARE(to.requestCount("/pages/web_own.html"), 1);
        if (redirected) {
            QCOMPARE(f.server->requestCount("/pages/go"), 1);
            // The redirect was not followed: the page opened the address afresh, as its own load
            // (which names no referrer).
            for (const RecordedRequest &r : to.requestsTo("/pages/web_own.html"))
                QVERIFY(r.header("referer").isEmpty());
        }
        // Only the app's own load of our page carried the session.
        for (const RecordedRequest &r : foreign->requests())
            QVERIFY2(!hasSession(r), qPrintable(r.path));
        for (const RecordedRequest &r : f.server->requests()) {
            const bool appLoad = fromOurPage && r.path == QLatin1String("/pages/web_new_window.html");
            QVERIFY2(hasSession(r) == appLoad, qPrintable(r.path));
        }
    }

    // Each way a page opens a window, tapped: the server receives what the page sent (method, body,
    // encoding, the referrer its rules allow, never the session) and the student sees the page it
    // meant in this view; a javascript: link runs its onclick and its own address in the page, which
    // stays, and a window that closes shows its opener again.
    void newWindowWays_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("fromOurPage");
        QTest::addColumn<bool>("toOurPage");
        // Empty: nothing is loaded, the page stays and shows `said`.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("referer"); // "none", "origin" or "page" (the opener's address)
        QTest::addColumn<QString>("said");
        const QByteArray get, form("application/x-www-form-urlencoded"), multipart("multipart/form-data");
        QTest::newRow("window.open(), then its address at once")
            << "empty-then-address" << "" << true << true << QByteArray("GET") << get << "page" << "";
        QTest::newRow("window.open(), then its address after a reply")
            << "empty-then-address-after-reply" << "" << true << true << QByteArray("GET") << get << "page" << "";
        QTest::newRow("about:blank, then its address after a reply")
            << "blank-then-address" << "" << true << true << QByteArray("GET") << get << "page" << "";
        QTest::newRow("javascript:void(0) link, its onclick")
            << "script-link" << "" << true << true << QByteArray() << get << "none" << "链接的脚本";
        QTest::newRow("javascript: link's own address")
            << "script-href-link" << "" << true << true << QByteArray() << get << "none" << "链接地址的脚本";
        QTest::newRow("a written window that tells its opener and closes")
            << "closing-window" << "" << true << true << QByteArray() << get << "none" << "窗口已关闭";
        QTest::newRow("form posted to a new window") << "post-form" << "" << true << true << QByteArray("POST") << form
                                                     << "page" << "";
        QTest::newRow("multipart form posted from a foreign page to ours")
            << "multipart-form" << "" << false << true << QByteArray("POST") << multipart << "origin" << "";
        QTest::newRow("rel=noreferrer") << "noreferrer-link" << "" << true << false << QByteArray("GET") << get << "none"
                                        << "";
        QTest::newRow("rel=noreferrer, foreign page to ours")
            << "noreferrer-link" << "" << false << true << QByteArray("GET") << get << "none" << "";
        QTest::newRow("rel=noopener") << "noopener-link" << "" << true << false << QByteArray("GET") << get << "origin"
                                      << "";
        QTest::newRow("no-referrer policy, window.open") << "open" << "no-referrer" << true << false << QByteArray("GET")
                                                         << get << "none" << "";
        QTest::newRow("unsafe-url policy, link") << "link" << "unsafe-url" << true << false << QByteArray("GET") << get
                                                 << "page" << "";
    }
    void newWindowWays()
    {
        QFETCH(QString, way);
        QFETCH(QString, policy);
        QFETCH(bool, fromOurPage);
        QFETCH(bool, toOurPage);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, referer);
        QFETCH(QString, said);
        fake::FakeServer &from = fromOurPage ? *f.server : *foreign;
        fake::FakeServer &to = toOurPage ? *f.server : *foreign;
        const QUrl target = to.baseUrl().resolved(QUrl("/pages/web_own.html"));
        QUrlQuery query;
        query.addQueryItem("do", way);
        query.addQueryItem("to", QString::fromLatin1(QUrl::toPercentEncoding(target.toString())));
        if (!policy.isEmpty())
            query.addQueryItem("policy", policy);
        QUrl opener = from.baseUrl().resolved(QUrl("/pages/web_windows.html"));
        opener.setQuery(query);
        ShownWebPage shown(opener);
        QVERIFY(shown.ready());
        QTRY_VERIFY_WITH_TIMEOUT(shown.text().contains("windows") && shown.settled(), 20000);
        shown.tap(QPoint(187, 300));

        if (method.isEmpty()) {
            // The script ran in the page, which is still there a while later, and nothing else was asked.
            QTRY_COMPARE_WITH_TIMEOUT(shown.title(), said, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(from.requestCount("/pages/pixel.png") > 0, 20000);
            QCOMPARE(from.requestsTo("/pages/pixel.png").constLast().param("after"), said);
            QTRY_VERIFY_WITH_TIMEOUT(shown.settled(), 5000);
            QCOMPARE(shown.title(), said);
            QCOMPARE(shown.url().adjusted(QUrl::RemoveQuery), opener.adjusted(QUrl::RemoveQuery));
            QCOMPARE(to.requestCount("/pages/web_own.html"), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(shown.text().trimmed(), ownPageText(to), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(shown.settled(), 5000);
            QCOMPARE(shown.url(), target);
            QCOMPARE(to.requestCount("/pages/web_own.html"), 1);
            const RecordedRequest got = to.requestsTo("/pages/web_own.html").constFirst();
            QCOMPARE(got.method, method);
            QVERIFY2(got.contentType.startsWith(contentType), got.contentType.constData());
            if (method == "POST") {
                QCOMPARE(got.param("name"), QStringLiteral("张三"));
                QCOMPARE(got.param("note"), QStringLiteral("a b&c=d"));
            } else {
                QVERIFY(got.body.isEmpty());
            }
            const QByteArray sentReferer = got.header("referer");
            if (referer == "none")
                QVERIFY2(sentReferer.isEmpty(), sentReferer.constData());
            else if (referer == "origin")
                QCOMPARE(sentReferer, from.baseUrl().toEncoded() + '/');
            else {
                const QUrl sentFrom = QUrl::fromEncoded(sentReferer);
                QCOMPARE(sentFrom.adjusted(QUrl::RemoveQuery), opener.adjusted(QUrl::RemoveQuery));
                QCOMPARE(QUrlQuery(sentFrom).queryItemValue("do"), way);
            }
        }
        // Only the app's own load of our page carried the session.
        for (const RecordedRequest &r : foreign->requests())
            QVERIFY2(!hasSession(r), qPrintable(r.path));
        for (const RecordedRequest &r : f.server->requests()) {
            const bool appLoad = fromOurPage && r.path == QLatin1String("/pages/web_windows.html");
            QVERIFY2(hasSession(r) == appLoad, qPrintable(r.path));
        }
    }

    // A load that fails while the bar holds at 0.95 ends the bar there: it does not climb again.
    void failureAfterTheHoldEndsTheBar()
    {
        Fault closed = Fault::closeConnection();
        closed.held = true;
        f.server->setFault("/pages/closed.html", closed);
        ShownWebPage shown(f.server->baseUrl().resolved(QUrl("/pages/closed.html")));
        QVERIFY(shown.ready());
        ModelWebViewController *page = shown.page.get();
        QTRY_VERIFY_WITH_TIMEOUT(page->progress() > 0.9 && !page->isProgressTimerRunning(), 20000);
        QVERIFY(page->quickBackend()->isLoading());
        bool roseAgain = false;
        connect(page, &ModelWebViewController::progressChanged, this,
                [&] { roseAgain |= !page->quickBackend()->isLoading() && page->progress() > 0; });
        // The engine may ask once more on a fresh connection: each try is let go.
        QTRY_VERIFY_WITH_TIMEOUT((f.server->release(), !page->quickBackend()->isLoading()), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(shown.settled(), 5000);
        QVERIFY(!roseAgain);
    }

    // window.stop() while an image still loads: the load is over and the bar ends.
    void stoppedLoadEndsTheBar()
    {
        f.server->setFault("/pages/slow.png", Fault::hold());
        ShownWebPage shown(f.server->baseUrl().resolved(QUrl("/pages/web_stop.html")));
        QVERIFY(shown.ready());
        QTRY_VERIFY_WITH_TIMEOUT(f.server->requestCount("/pages/slow.png") > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(shown.settled(), 5000);
        f.server->release();
    }
};

KELO_WEBENGINE_TEST_MAIN(tst_WebPage)

#include "tst_WebPage.moc"
