// The app's start against the fake server, with settings, data folder and location services of the
// test's own: version check, tables and dictionary sync, service registration, the located city,
// the forced-update alert from start-up replies and the choice of the first screen.
#include "HostileReplies.h"
#include "TestSupport.h"

#include "AppContext.h"
#include "analytics/AnalyticsClient.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "db/LocalDicDataBaseManager.h"
#include "launch/GuideViewController.h"
#include "base/ScreenClock.h"
#include "launch/LaunchScreens.h"
#include "launch/DictionarySync.h"
#include "launch/LaunchSequence.h"
#include "launch/PlatformClients.h"
#include "launch/ServiceKeys.h"
#include "launch/StartAdViewController.h"
#include "location/LocationHelper.h"
#include "location/ScriptedLocationProvider.h"
#include "widgets/ViewFeedback.h"
#include "push/AppBadge.h"
#include "push/LocalPushClient.h"
#include "services/RecordingServices.h"
#include "share/SocialShareService.h"
#include "store/ProjectUtilStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGeoCoordinate>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace kelo;

namespace {

// The login saved before a start. Tests read it back to see whether the version check cleared the
// stored login.
ZRLoginData someLogin()
{
    ZRLoginData login;
    login.token = QStringLiteral("tok-1");
    login.stu.id = 7;
    return login;
}

// Collects the "name" field of each entry. An entry that is not a map gives an empty string.
QStringList names(const QVariantList &entries)
{
    QStringList list;
    for (const QVariant &entry : entries)
        list << entry.toMap().value(QStringLiteral("name")).toString();
    return list;
}

// Maps each table name to its version. If a name appears twice, the later entry wins.
QMap<QString, int> versionsOf(const QJsonArray &versions)
{
    QMap<QString, int> map;
    for (const QJsonValue &v : versions)
        map.insert(v[QStringLiteral("tableName")].toString(), v[QStringLiteral("tableVer")].toInt());
    return map;
}

// Only alerts carrying the given tag are returned, so update alerts can be counted apart from any
// others.
QList<AlertView *> alertsTagged(Window *window, int tag)
{
    QList<AlertView *> found;
    for (AlertView *a : window->alerts())
        if (a->tag() == tag)
            found << a;
    return found;
}

// Everything a test's app is made of; a fresh one per test.
struct App {
    // Each App gets its own temporary folder. The settings go under config/ and the data under
    // documents/, so nothing carries over between tests.
    QTemporaryDir dir;
    // Started as a member initializer, before the constructor body sets up the context that the
    // launch will use.
    std::unique_ptr<fake::FakeServer> server = test::startFakeServer();
    ScriptedLocationProvider location;
    LocalPushClient push;
    LocalAnalyticsClient analytics;
    LocalSocialShareService share;
    AppBadge badge;
    RecordingLinkOpener links;
    RecordingAppQuit quit;
    ManualScreenClock clock;
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<LaunchSequence> launch;

    // Points settings and data into the temporary folder, hands the app the scripted and recording
    // services, and installs the manual clock. All of this must be in place before make() builds
    // the delegate.
    App()
    {
        AppContext::setSettingsFilePath(dir.filePath(QStringLiteral("config/settings.ini")));
        AppContext::setDataDir(dir.filePath(QStringLiteral("documents")));
        AppContext::setService(QStringLiteral("kelo::LocationProvider"), &location);
        // Each location request is answered with this coordinate. Tests that drive the source by
        // hand clear it first.
        location.autoAnswer = QGeoCoordinate(31.8612, 117.2844);
        services::setPushClient(&push);
        services::setAnalyticsClient(&analytics);
        services::setSocialShare(&share);
        services::setAppBadge(&badge);
        services::setLinkOpener(&links);
        services::setAppQuit(&quit);
        ScreenClock::install(&clock);
    }
    // The launch goes before the delegate it was built with. The clock is uninstalled before its
    // member is destroyed, and the context is reset only once nothing that uses it remains.
    ~App()
    {
        launch.reset();
        delegate.reset();
        ScreenClock::install(nullptr);
        AppContext::reset();
    }
    // Builds the delegate and its launch; the test sets up settings and server first.
    LaunchSequence *make()
    {
        // The delegate comes first because the launch is built on it. The provider makes the
        // application always count as active.
        delegate = std::make_unique<AppDelegate>();
        launch = std::make_unique<LaunchSequence>(delegate.get());
        launch->setApplicationActiveProvider([] { return true; });
        return launch.get();
    }
    // Passes launchKey = 1 as a launch option; servicesAreRegisteredWithTheKeysOfTheSettingsFile
    // checks that the push client receives it.
    void start() { make()->didFinishLaunchingWithOptions({{QStringLiteral("launchKey"), 1}}); }
    Window *window() const { return delegate->window(); }
    QString localDb() const { return dir.filePath(QStringLiteral("documents/localdb")); }
};

} // namespace

class tst_LaunchSequence : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerLaunchScreens(Storyboard::main()); }

    // Goes through AppDelegate itself rather than App::start. The first start stores the current
    // version and keeps the login. The dictionary file exists before any reply arrives, with no
    // table versions in it. The first sync then posts a "versions" parameter that is present but
    // empty, and the guide is the first screen because IsNotFirstStart is unset.
    void firstStartStoresVersionMakesTablesAndPostsEmptyVersions()
    {
        App app;
        ProjectUtil::saveLoginInfoWith(someLogin());
        // The way the app starts: through its delegate.
        app.delegate = std::make_unique<AppDelegate>();
        QVERIFY(app.delegate->didFinishLaunchingWithOptions());
        QVERIFY(app.delegate->launchSequence());

        QCOMPARE(ProjectUtil::getLocalVersion(), ProjectUtil::getCurrentAppVersion());
        QVERIFY(ProjectUtil::getLoginInfo().has_value()); // a first start logs nobody out
        // The tables exist as soon as the launch step returns, before any reply.
        QVERIFY(QFile::exists(app.localDb() + QStringLiteral("/localDic.db")));
        QVERIFY(LocalDicDataBaseManager::getLocalVerArr().isEmpty());

        // Polls until the one sync request arrives or kReplyWithinMs runs out.
        QTRY_COMPARE_WITH_TIMEOUT(app.server->requestCount(QStringLiteral("dict/sync")), 1,
                                  test::kReplyWithinMs);
        const fake::RecordedRequest sync = app.server->requestsTo(QStringLiteral("dict/sync")).constFirst();
        QCOMPARE(sync.method, QByteArray("POST"));
        QVERIFY(sync.hasParam(QStringLiteral("versions")));
        // Present but empty: hasParam() is true and the value is an empty string.
        QCOMPARE(sync.param(QStringLiteral("versions")), QString());
        QVERIFY(qobject_cast<GuideViewController *>(app.window()->rootViewController()));
    }

    // Only text that matches exactly counts as the same version. The current version with ".0"
    // appended is treated like an older one and clears the stored data.
    void versionCheck_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("wiped");
        QTest::newRow("same version") << ProjectUtil::getCurrentAppVersion() << false;
        QTest::newRow("older version") << QStringLiteral("0.9.0") << true;
        QTest::newRow("text differs only in form")
            << ProjectUtil::getCurrentAppVersion() + QStringLiteral(".0") << true;
    }
    // A marker file in localdb shows whether the folder was deleted, and the stored login whether
    // it was cleared. In every row the stored version ends up as the current one.
    void versionCheck()
    {
        QFETCH(QString, stored);
        QFETCH(bool, wiped);
        App app;
        ProjectUtil::saveLocalVersion(stored);
        ProjectUtil::saveLoginInfoWith(someLogin());
        QVERIFY(QDir().mkpath(app.localDb()));
        QFile marker(app.localDb() + QStringLiteral("/old-dictionaries"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();

        app.make()->checkLocalAppVersion();

        QCOMPARE(ProjectUtil::getLocalVersion(), ProjectUtil::getCurrentAppVersion());
        QCOMPARE(QFile::exists(marker.fileName()), !wiped);
        QCOMPARE(ProjectUtil::getLoginInfo().has_value(), !wiped);
    }

    // Tables from an older version are filled with version 9. The server then answers the sync
    // with an empty list, so nothing can refill what the update cleared. The first sync therefore
    // sends empty versions, and the old entry is gone.
    void anUpdateStartsOverWithEmptyDictionaries()
    {
        App app;
        ProjectUtil::saveLocalVersion(QStringLiteral("0.9.0"));
        // Dictionaries of the old version.
        LocalDicDataBaseManager::creatLocalTables();
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            QJsonArray{QJsonObject{{"tableName", "v1corpindustry"},
                                   {"tableVer", 9},
                                   {"versions", QJsonArray{QJsonObject{{"id", 1}, {"name", "旧行业"}}}}}}));
        app.server->setFault(QStringLiteral("dict/sync"),
                             fake::Fault::envelope(200, QString(), QJsonArray()));
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.server->requestCount(QStringLiteral("dict/sync")), 1,
                                  test::kReplyWithinMs);
        QCOMPARE(app.server->requestsTo(QStringLiteral("dict/sync"))
                     .constFirst()
                     .param(QStringLiteral("versions")),
                 QString());
        QCOMPARE(LocalDicDataBaseManager::getNameWithType(0, 1), QString());
    }

    // Neither "/" nor a relative data folder may lead to deleting a localdb folder. The relative
    // case is set up in the current directory.
    void theLocalDatabaseFolderIsNeverDeletedOutsideTheDataFolder_data()
    {
        QTest::addColumn<QString>("documents");
        QTest::newRow("file-system root") << QStringLiteral("/");
        QTest::newRow("relative") << QStringLiteral("relative-docs");
    }
    void theLocalDatabaseFolderIsNeverDeletedOutsideTheDataFolder()
    {
        QFETCH(QString, documents);
        App app;
        const QString cwd = QDir::currentPath();
        // The current directory is moved into the temporary folder, so that "relative-docs"
        // resolves there.
        QVERIFY(QDir::setCurrent(app.dir.path()));
        QVERIFY(QDir().mkpath(QStringLiteral("relative-docs/localdb")));
        QFile keep(QStringLiteral("relative-docs/localdb/keep"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        AppContext::setDataDir(documents);

        // The call refuses, returns false, and the file in the relative folder survives. The
        // working directory is then set back for later tests.
        QVERIFY(!LaunchSequence::removeLocalDatabaseFolder());
        QVERIFY(QFile::exists(keep.fileName()));
        QDir::setCurrent(cwd);
    }

    // The first start fills the dictionaries from the server's reply. A second start in the same
    // folders must send the stored table versions. clearRequests() makes sure only that second
    // start's sync is counted.
    void aSyncReplyFillsTheDictionariesAndTheNextStartSendsTheirVersions()
    {
        App app;
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(LocalDicDataBaseManager::getNameWithType(0, 1), QStringLiteral("互联网"),
                                  test::kReplyWithinMs);

        // A second start of the app in the same folders.
        app.launch.reset();
        app.delegate.reset();
        app.server->clearRequests();
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.server->requestCount(QStringLiteral("dict/sync")), 1,
                                  test::kReplyWithinMs);
        const QString versions = app.server->requestsTo(QStringLiteral("dict/sync"))
                                     .constFirst()
                                     .param(QStringLiteral("versions"));
        QVERIFY2(versions.contains(QStringLiteral("\"v1corpindustry\"")), qPrintable(versions));
        // A newline shows the versions are sent as indented JSON rather than compact JSON.
        QVERIFY(versions.contains(QLatin1Char('\n'))); // pretty-printed
    }

    // A hostile sync: a megabyte name, a name wider than its column and a megabyte table name.
    // The table with the over-long names is refused whole (no entries, no version, so it is asked
    // for again), the huge table name too; the ordinary table is kept. The file stays small and the
    // next sync sends back only the tables the app reads.
    void aHostileSyncKeepsTheDictionariesSmall()
    {
        using DB = LocalDicDataBaseManager;
        App app;
        fake::hostile::install(*app.server, fake::hostile::Reply::HugeDictionary);
        app.start();
        // Waits for the ordinary pay-unit entry, which shows that the reply was handled. Then the
        // job-type table must be empty and the file under 100 KiB.
        QTRY_COMPARE_WITH_TIMEOUT(DB::getNameWithType(DB::LocalDicTypeJobPayUnit, 1),
                                  fake::hostile::OrdinaryPayUnit, test::kReplyWithinMs);
        QVERIFY(DB::getJobType().isEmpty());
        QVERIFY(QFileInfo(DB::localDicDBPath()).size() < 100 * 1024);

        app.launch.reset();
        app.delegate.reset();
        app.server->clearRequests();
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.server->requestCount(QStringLiteral("dict/sync")), 1,
                                  test::kReplyWithinMs);
        const QString versions =
            app.server->requestsTo(QStringLiteral("dict/sync")).constFirst().param(QStringLiteral("versions"));
        // The second sync's versions list stays under 200 characters. It names the pay-unit table
        // but not the refused job-type table, so that table is asked for again.
        QVERIFY2(versions.size() < 200, qPrintable(versions.left(200)));
        QVERIFY(versions.contains(QStringLiteral("\"v1jobpayunit\"")));
        QVERIFY(!versions.contains(QStringLiteral("\"v1jobtype\"")));
    }

    // A table longer than a reply's list may hold comes in whole or not at all: the reply would cut
    // it, and the cut table under its new version would never be asked for again. It keeps its old
    // entries and version; the other tables of the reply are stored.
    void aSyncedTablePastTheListCapKeepsItsOldEntries()
    {
        using DB = LocalDicDataBaseManager;
        App app;
        // Builds a table with ids 1..count, named prefix + id; for example, count 2 with prefix P
        // gives P1 and P2.
        const auto table = [](const QString &name, int version, int count, const QString &prefix) {
            QJsonArray entries;
            for (int id = 1; id <= count; ++id)
                entries.append(QJsonObject{{"id", id}, {"name", prefix + QString::number(id)}});
            return QJsonObject{{"tableName", name}, {"tableVer", version}, {"versions", entries}};
        };
        DB::creatLocalTables();
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 1, 2, QStringLiteral("旧类型")),
                                            table("v1stugrade", 1, 1, QStringLiteral("旧年级"))}));
        // The reply holds 1500 job types, past the list cap, next to a short grade table of 4
        // entries.
        app.server->setReplyData(QStringLiteral("dict/sync"),
                                 QJsonArray{table("v1jobtype", 2, 1500, QStringLiteral("类型")),
                                            table("v1stugrade", 2, 4, QStringLiteral("年级"))});
        app.start();
        // Waiting for the 4 grades shows that the reply was stored. After that, the job types
        // still have their 2 old names, id 1001 is absent, and the versions are jobtype 1 and
        // stugrade 2.
        QTRY_COMPARE_WITH_TIMEOUT(DB::getJobStudentGrade().size(), 4, test::kReplyWithinMs);
        QCOMPARE(names(DB::getJobType()), (QStringList{QStringLiteral("旧类型1"), QStringLiteral("旧类型2")}));
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 1001), QString());
        QCOMPARE(versionsOf(DB::getLocalVerArr()), (QMap<QString, int>{{"v1jobtype", 1}, {"v1stugrade", 2}}));
    }

    // Local files the start cannot use: a FIFO for the settings file and for the service keys beside
    // it (either would hold the start before its first frame), and a dictionary file that is no
    // database or no regular file at all (set aside and made anew, so the sync fills it again; a
    // FIFO there would hold the start too).
    void aStartOverUnusableLocalFiles_data()
    {
        QTest::addColumn<QString>("dictionary");
        QTest::newRow("dictionary file of junk") << "junk";
        QTest::newRow("dictionary FIFO") << "fifo";
        QTest::newRow("dictionary folder") << "folder";
    }
    // FIFOs stand at the settings file and the service-keys file, and the dictionary file is junk,
    // a FIFO or a folder. The guide must still be the root as soon as start() returns. Because the
    // dictionary was set aside and made anew, the sync then fills it with empty versions sent.
    // Both FIFOs report 0 from readersLetGo() and stay in place.
    void aStartOverUnusableLocalFiles()
    {
        QFETCH(QString, dictionary);
        App app;
        test::FifoWatch settings(AppContext::settingsFilePath());
        test::FifoWatch services(ServiceKeys::defaultOverridePath());
        QVERIFY(settings.isMade() && services.isMade());
        const QString dicFile = app.localDb() + QStringLiteral("/localDic.db");
        QDir().mkpath(app.localDb());
        // Kept alive until the end of the test, so the dictionary FIFO can be checked after the
        // start.
        std::unique_ptr<test::FifoWatch> dicFifo;
        if (dictionary == QLatin1String("junk")) {
            QFile junk(dicFile);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(QByteArray("not a database, ").repeated(256));
        } else if (dictionary == QLatin1String("fifo")) {
            dicFifo = std::make_unique<test::FifoWatch>(dicFile);
            QVERIFY(dicFifo->isMade());
        } else {
            QVERIFY(QDir().mkpath(dicFile));
        }
        // Read before the start, so the folder row can check that the moved folder kept its
        // permissions.
        const QFile::Permissions folderMode = QFile::permissions(dicFile);

        app.start();
        QVERIFY(qobject_cast<GuideViewController *>(app.window()->rootViewController()));
        QTRY_COMPARE_WITH_TIMEOUT(LocalDicDataBaseManager::getNameWithType(0, 1), QStringLiteral("互联网"),
                                  test::kReplyWithinMs);
        QCOMPARE(app.server->requestsTo(QStringLiteral("dict/sync")).constFirst().param(QStringLiteral("versions")),
                 QString());
        QCOMPARE(settings.readersLetGo() + services.readersLetGo(), 0);
        QVERIFY(settings.isStillThere() && services.isStillThere());
        if (dicFifo)
            QCOMPARE(dicFifo->readersLetGo(), 0);
        // The unusable entry is renamed by appending ".unreadable", and a regular file is made at
        // the original path.
        const QFileInfo aside(dicFile + QStringLiteral(".unreadable"));
        QVERIFY(aside.exists());
        if (dictionary == QLatin1String("folder")) {
            QVERIFY(aside.isDir());
            QCOMPARE(QFile::permissions(aside.filePath()), folderMode);
        }
        QVERIFY(QFileInfo(dicFile).isFile());
    }

    // Something other than a file where the dictionary's journal goes: SQLite opens the journal to
    // check it before it reads, and a FIFO there would hold the start before its first frame. It
    // is set aside; the database and its dictionaries are kept.
    void aStartOverAnUnusableJournalKeepsTheDictionaries_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::newRow("journal FIFO") << "fifo";
        QTest::newRow("journal folder") << "folder";
    }
    // One pay-unit entry at version 1 is stored first. dropCachedDictionaries() makes the start
    // read the file again, past the FIFO or folder at the journal path. The sync still names
    // v1jobpayunit, which shows the database was kept. The journal path is afterwards either free
    // or a regular file.
    void aStartOverAnUnusableJournalKeepsTheDictionaries()
    {
        QFETCH(QString, journal);
        using DB = LocalDicDataBaseManager;
        App app;
        DB::creatLocalTables();
        QVERIFY(DB::insertLocalDicDataWith(
            {QJsonObject{{"tableName", "v1jobpayunit"}, {"tableVer", 1},
                         {"versions", QJsonArray{QJsonObject{{"id", 9}, {"name", "元/次"}}}}}}));
        DB::dropCachedDictionaries();
        const QString journalFile = DB::localDicDBPath() + QStringLiteral("-journal");
        std::unique_ptr<test::FifoWatch> fifo;
        if (journal == QLatin1String("fifo")) {
            fifo = std::make_unique<test::FifoWatch>(journalFile);
            QVERIFY(fifo->isMade());
        } else {
            QVERIFY(QDir().mkpath(journalFile));
        }

        app.start();
        QVERIFY(qobject_cast<GuideViewController *>(app.window()->rootViewController()));
        QTRY_COMPARE_WITH_TIMEOUT(DB::getNameWithType(0, 1), QStringLiteral("互联网"), test::kReplyWithinMs);
        QVERIFY(app.server->requestsTo(QStringLiteral("dict/sync"))
                    .constFirst()
                    .param(QStringLiteral("versions"))
                    .contains(QStringLiteral("\"v1jobpayunit\"")));
        if (fifo)
            QCOMPARE(fifo->readersLetGo(), 0);
        QVERIFY(QFileInfo::exists(journalFile + QStringLiteral(".unreadable")));
        QVERIFY(!QFileInfo::exists(journalFile) || QFileInfo(journalFile).isFile());
    }

    // A sync that fails shows nothing and changes nothing, and is tried again, after a pause that
    // starts at a second and doubles with each failure, until one is answered; then no more.
    void aFailedSyncIsTriedAgainSilentlyUntilOneIsAnswered_data()
    {
        // Kind 0 is an HTTP 500 reply, kind 1 a 200 reply whose envelope code is 500, and kind 2 a
        // request that is never answered. The failures column is how many times the fault repeats
        // before the server answers normally.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("failures");
        QTest::newRow("server error, twice") << 0 << 2;
        QTest::newRow("a code other than 200 and 301") << 1 << 1;
        QTest::newRow("never answered") << 2 << 1;
    }
    // After failure i the retry pause is kFirstPauseMs << i; with two failures it goes from
    // kFirstPauseMs to twice that. Once a sync is answered, the sync is settled, its pause is 0,
    // the city was stored while it waited, and no alert or toast was shown.
    void aFailedSyncIsTriedAgainSilentlyUntilOneIsAnswered()
    {
        QFETCH(int, kind);
        QFETCH(int, failures);
        // A sync never answered fails by the request's own time-out, which the test server holds.
        std::optional<kelo::test::RealRequestTimeOuts> realTimeOuts;
        if (kind == 2)
            realTimeOuts.emplace();
        App app;
        fake::Fault fault = kind == 0   ? fake::Fault::status(500)
                            : kind == 1 ? fake::Fault::envelope(500, QStringLiteral("服务器繁忙"))
                                        : fake::Fault::hold();
        fault.times = failures;
        app.server->setFault(QStringLiteral("dict/sync"), fault);
        // The record is cleared so that toasts from earlier tests cannot make the final check
        // fail.
        ViewFeedback::window()->clearRecord();
        app.start();
        const auto syncs = [&] { return app.server->requestCount(QStringLiteral("dict/sync")); };
        auto *sync = app.launch->findChild<DictionarySync *>();
        QVERIFY(sync);
        for (int i = 0; i < failures; ++i) {
            // Each failure lengthens the pause before the next try.
            QTRY_COMPARE_WITH_TIMEOUT(sync->retryPauseMs(), DictionarySync::kFirstPauseMs << i,
                                      15000);
            QCOMPARE(LocalDicDataBaseManager::getNameWithType(0, 1), QString());
            QVERIFY(!sync->isSettled());
        }
        QTRY_COMPARE_WITH_TIMEOUT(LocalDicDataBaseManager::getNameWithType(0, 1), QStringLiteral("互联网"), 15000);
        QVERIFY(sync->isSettled());
        QCOMPARE(sync->retryPauseMs(), 0);
        // At least failures + 1 requests: one per failed try plus the one that was answered.
        QVERIFY(syncs() >= failures + 1);
        QTRY_VERIFY_WITH_TIMEOUT(ProjectUtil::getCurrentCityInfo().has_value(),
                                 test::kReplyWithinMs); // the launch went on meanwhile
        QVERIFY(app.window()->alerts().isEmpty());
        QVERIFY(ViewFeedback::window()->toastMessages().isEmpty());
    }

    void forcedUpdateFromStartUpRepliesShowsOneAlert_data()
    {
        QTest::addColumn<bool>("syncForced");
        QTest::addColumn<bool>("cityForced");
        QTest::newRow("sync") << true << false;
        QTest::newRow("city") << false << true;
        QTest::newRow("both") << true << true;
    }
    // When both replies are forced, the city reply is held back 50 ms so the sync's 301 arrives
    // first. Exactly one update alert must result, and it carries the message of the first 301
    // with the two buttons.
    void forcedUpdateFromStartUpRepliesShowsOneAlert()
    {
        QFETCH(bool, syncForced);
        QFETCH(bool, cityForced);
        App app;
        if (syncForced)
            app.server->setFault(QStringLiteral("dict/sync"),
                                 fake::Fault::envelope(301, QStringLiteral("请升级到新版本"),
                                                       QStringLiteral("https://www.kelo.cn/download/a")));
        if (cityForced)
            app.server->setFault(QStringLiteral("city/coordinate"),
                                 fake::Fault::envelope(301, QStringLiteral("新版本已发布"),
                                                       QStringLiteral("https://www.kelo.cn/download/b"))
                                     .after(syncForced ? 50 : 0));
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.server->requestCount(QStringLiteral("city/coordinate")), 1,
                                  test::kReplyWithinMs);
        QTRY_COMPARE_WITH_TIMEOUT(app.delegate->alertShow(), true, test::kReplyWithinMs);
        // 150 ms is longer than the 50 ms hold, so a second 301 would have been handled by the
        // time the alerts are counted.
        QTest::qWait(150); // the second 301, when there is one, has come in too
        const QList<AlertView *> alerts = alertsTagged(app.window(), AppDelegate::kUpdateAlertTag);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.constFirst()->message(),
                 syncForced ? QStringLiteral("请升级到新版本") : QStringLiteral("新版本已发布"));
        QCOMPARE(alerts.constFirst()->buttonTitles(),
                 (QStringList{QStringLiteral("退出"), QStringLiteral("立即升级")}));
        // A 301 city reply stores nothing.
        if (cityForced)
            QVERIFY(!ProjectUtil::getCurrentCityInfo().has_value());
    }

    // A stored city with id 1 is replaced by the server's city with id 126. The request carries
    // the scripted coordinate as lon and lat, and those same device values are stored rather than
    // any from the reply. Locating is true just after start() and false once the city is stored.
    void theLocatedCityIsStoredWithTheDevicesCoordinate()
    {
        App app;
        ZRCityInfo picked;
        picked.id = 1;
        picked.name = QStringLiteral("北京市");
        ProjectUtil::saveCurrentCityInfo(picked);
        app.start();
        QVERIFY(app.launch->isLocating());

        QTRY_COMPARE_WITH_TIMEOUT(ProjectUtil::getCurrentCityId(), 126, test::kReplyWithinMs);
        const fake::RecordedRequest ask =
            app.server->requestsTo(QStringLiteral("city/coordinate")).constFirst();
        QCOMPARE(ask.param(QStringLiteral("lon")).toDouble(), 117.2844);
        QCOMPARE(ask.param(QStringLiteral("lat")).toDouble(), 31.8612);
        const ZRCityInfo city = *ProjectUtil::getCurrentCityInfo();
        QCOMPARE(city.name, QStringLiteral("合肥市"));
        QCOMPARE(city.lon, 117.2844); // the device's point, not the city's centre from the reply
        QCOMPARE(city.lat, 31.8612);
        QVERIFY(!app.launch->isLocating());
    }

    void aCityReplyWithoutACityKeepsTheStoredOne_data()
    {
        QTest::addColumn<QJsonValue>("data");
        // Undefined means the "data" key is left out of the envelope altogether.
        QTest::newRow("no data") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
        QTest::newRow("empty object") << QJsonValue(QJsonObject());
    }
    // A code-200 reply with no usable city. The test waits until the request has arrived and
    // locating has ended, then lets the reply be handled; the city stored earlier (id 1) must
    // stay.
    void aCityReplyWithoutACityKeepsTheStoredOne()
    {
        QFETCH(QJsonValue, data);
        App app;
        QJsonObject envelope{{QStringLiteral("code"), 200}, {QStringLiteral("codeInfo"), QString()}};
        if (!data.isUndefined())
            envelope.insert(QStringLiteral("data"), data);
        app.server->setReply(QStringLiteral("city/coordinate"), envelope);
        ZRCityInfo picked;
        picked.id = 1;
        picked.name = QStringLiteral("北京市");
        ProjectUtil::saveCurrentCityInfo(picked);
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.server->requestCount(QStringLiteral("city/coordinate")), 1,
                                  test::kReplyWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(!app.launch->isLocating(), test::kReplyWithinMs);
        QTest::qWait(50); // the reply is handled on the next turn of the loop
        QCOMPARE(ProjectUtil::getCurrentCityId(), 1);
        QCOMPARE(ProjectUtil::getCurrentCityName(), QStringLiteral("北京市"));
    }

    void withoutAFixTheStoredCityStays_data()
    {
        QTest::addColumn<bool>("servicesOn");
        QTest::newRow("services off") << false;
        QTest::newRow("the service fails") << true;
    }
    // With services off, locating has already ended when start() returns. With services on, the
    // last source reports a failure. In both cases no city request is sent and the stored city
    // stays.
    void withoutAFixTheStoredCityStays()
    {
        QFETCH(bool, servicesOn);
        App app;
        app.location.servicesEnabled = servicesOn;
        app.location.autoAnswer = QGeoCoordinate();
        ZRCityInfo picked;
        picked.id = 1;
        picked.name = QStringLiteral("北京市");
        ProjectUtil::saveCurrentCityInfo(picked);
        app.start();
        if (servicesOn) {
            QVERIFY(app.launch->isLocating());
            // sources.constLast() is the source created by this start's request.
            app.location.sources.constLast()->sendFailure(
                {QStringLiteral("test"), 1, QStringLiteral("no fix")});
        }
        QVERIFY(!app.launch->isLocating());
        QTest::qWait(50);
        QCOMPARE(app.server->requestCount(QStringLiteral("city/coordinate")), 0);
        QCOMPARE(ProjectUtil::getCurrentCityId(), 1);
    }

    // autoAnswer is cleared so the source answers only when the test says. The first position ends
    // locating. Processing DeferredDelete then destroys whatever was scheduled for deletion, and
    // QPointer shows whether the source went with it. A later position must change nothing:
    // latitude 31.8 is stored and exactly one city request is sent.
    void theLocationHelperOutlivesItsOwnCallback()
    {
        // The helper is released only once its callback has returned, so the fix is delivered
        // (and the city asked for) without touching a freed helper; later reports are harmless.
        App app;
        app.location.autoAnswer = QGeoCoordinate();
        app.start();
        QPointer<ScriptedLocationSource> source = app.location.sources.constLast();
        QVERIFY(source);
        source->sendPosition(QGeoCoordinate(31.8, 117.2));
        QVERIFY(!app.launch->isLocating());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (source)
            source->sendPosition(QGeoCoordinate(30.0, 120.0));
        QTRY_VERIFY_WITH_TIMEOUT(ProjectUtil::getCurrentCityInfo().has_value(), test::kReplyWithinMs);
        QCOMPARE(ProjectUtil::getCurrentCityInfo()->lat, 31.8);
        QCOMPARE(app.server->requestCount(QStringLiteral("city/coordinate")), 1);
    }

    void theFirstScreenFollowsTheGuideFlag_data()
    {
        QTest::addColumn<bool>("guideFinished");
        QTest::newRow("first run") << false;
        QTest::newRow("guide finished once") << true;
    }
    // The flag alone picks the screen: IsNotFirstStart true gives StartAdViewController, and false
    // gives GuideViewController. Both the storyboard identifier and the actual type are checked.
    void theFirstScreenFollowsTheGuideFlag()
    {
        QFETCH(bool, guideFinished);
        App app;
        ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsNotFirstStart, guideFinished);
        app.start();
        ViewController *root = app.window()->rootViewController();
        QVERIFY(root);
        QCOMPARE(root->storyboardIdentifier(), guideFinished ? QStringLiteral("StartAdViewController")
                                                             : QStringLiteral("GuideViewController"));
        QCOMPARE(qobject_cast<StartAdViewController *>(root) != nullptr, guideFinished);
    }

    void servicesAreRegisteredWithTheKeysOfTheSettingsFile()
    {
        App app;
        // One entry overridden beside the settings file, the rest from the shipped defaults.
        QDir().mkpath(app.dir.filePath(QStringLiteral("config")));
        {
            // Written inside its own scope, so QSettings flushes to the file when it is destroyed,
            // before ServiceKeys::load() reads it.
            QSettings override(ServiceKeys::defaultOverridePath(), QSettings::IniFormat);
            override.setValue(QStringLiteral("keys/qqAppKey"), QStringLiteral("OverriddenQQKey0"));
            override.setValue(
                QStringLiteral("share/installed"),
                QStringList{QStringLiteral("wechat_session"), QStringLiteral("wechat_timeline")});
        }
        // Loaded before start(), so the share service's installed platforms are set before the
        // registration is made.
        const ServiceKeys keys = ServiceKeys::load();
        app.share.setInstalledPlatforms(keys.installedSharePlatforms);

        // Nothing the app prints may carry a key.
        static QStringList printed;
        // A plain-function message handler cannot capture, so the list is static. It is cleared
        // because a static outlives the test.
        printed.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { printed << text; });
        app.start();
        // One registered device token marks the end of the start-up registrations; the old message
        // handler is then restored.
        QTRY_COMPARE(app.push.registeredDeviceTokens().size(), 1);
        qInstallMessageHandler(previous);

        const QString appKey = QStringLiteral("7ea4d88de1debf9611abd157");
        QCOMPARE(keys.appKey, appKey);
        QCOMPARE(keys.wechatAppId, QStringLiteral("wxb0a9d3e17c42f865"));
        QCOMPARE(keys.wechatAppSecret, QStringLiteral("3f4c7f5339c40d14224a05b91a4f2bc7"));
        QCOMPARE(keys.qqAppId, QStringLiteral("2906517384"));
        QCOMPARE(keys.qqAppKey, QStringLiteral("OverriddenQQKey0"));

        // The share registration must carry the same keys that ServiceKeys loaded, including the
        // overridden entry.
        const auto &share = app.share.registration();
        QCOMPARE(share.appKey, appKey);
        QCOMPARE(share.wechatAppId, keys.wechatAppId);
        QCOMPARE(share.wechatAppSecret, keys.wechatAppSecret);
        QCOMPARE(share.qqAppId, keys.qqAppId);
        QCOMPARE(share.qqAppKey, keys.qqAppKey);
        QVERIFY(share.sinaSso);
        QVERIFY(share.sinaRedirectUrl.isEmpty());
        QVERIFY(share.wechatUrl.isValid());
        // Only the two platforms listed in the override file are visible.
        QCOMPARE(app.share.visiblePlatforms(),
                 (QList<SocialShareService::Platform>{SocialShareService::WechatSession,
                                                      SocialShareService::WechatTimeline}));

        // The analytics client gets the app key with report policy 1, an empty channel id and the
        // current app version.
        QCOMPARE(app.analytics.appKey(), appKey);
        QCOMPARE(app.analytics.reportPolicy(), 1);
        QVERIFY(app.analytics.channelId().isEmpty());
        QCOMPARE(app.analytics.appVersion(), ProjectUtil::getCurrentAppVersion());

        QVERIFY(app.push.isStarted());
        QCOMPARE(app.push.appKey(), appKey);
        QCOMPARE(app.push.launchOptions().value(QStringLiteral("launchKey")).toInt(), 1);
        QCOMPARE(app.push.registrationCount(), 1);
        // Push registration asks once for badge, sound and alert, with a single category of two
        // actions that differ in foreground, authentication and destructive flags.
        QCOMPARE(app.push.registeredTypes(), PushClient::Badge | PushClient::Sound | PushClient::Alert);
        const QList<PushNotificationCategory> categories = app.push.registeredCategories();
        QCOMPARE(categories.size(), 1);
        QCOMPARE(categories[0].identifier, QStringLiteral("category1"));
        QCOMPARE(categories[0].actions.size(), 2);
        const PushNotificationAction accept = categories[0].actions[0];
        const PushNotificationAction reject = categories[0].actions[1];
        QCOMPARE(accept.identifier, QStringLiteral("action1_identifier"));
        QCOMPARE(accept.title, QStringLiteral("Accept"));
        QVERIFY(accept.activatesInForeground && !accept.destructive);
        QCOMPARE(reject.identifier, QStringLiteral("action2_identifier"));
        QCOMPARE(reject.title, QStringLiteral("Reject"));
        QVERIFY(!reject.activatesInForeground && reject.authenticationRequired && reject.destructive);
        QVERIFY(!app.push.autoAlert());
        QVERIFY(!app.push.logEnabled());

        // Every captured log line is checked against the app key, the app secret, the overridden
        // key and the app id; none may appear in any of them.
        for (const QString &line : printed)
            for (const QString &secret : {appKey, keys.wechatAppSecret, keys.qqAppKey, keys.wechatAppId})
                QVERIFY2(!line.contains(secret), qPrintable(line));
    }
};

// Creates the application object and runs every private slot. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_LaunchSequence)
#include "tst_LaunchSequence.moc"
