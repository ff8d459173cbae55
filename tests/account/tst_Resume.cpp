// The résumé editor against the fake server: load, save, form encoding, limits, the city and school
// pickers of the discovery module, and (in a window) the week grid and the keyboard bar.
#include "AccountScreens.h"
#include "AppContext.h"
#include "DiscoveryScreens.h"
#include "QuickSupport.h"
#include "AppFixture.h"
#include "HostileReplies.h"
#include "core/RecordMapper.h"
#include "app/AppDelegate.h"
#include "base/LoginScreen.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/ResumeEditorScreen.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "db/LocalDicDataBaseManager.h"
#include "login/LoginViewController.h"
#include "pickers/SelectCityViewController.h"
#include "pickers/SelectSchoolViewController.h"
#include "resume/MyResumeViewController.h"
#include "resume/ResumePickers.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyDatePicker.h"
#include "widgets/MyLoadingView.h"
#include "widgets/ViewFeedback.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtTest>

using namespace kelo;
using kelo::test::centreOf;
using kelo::test::findAllItems;
using kelo::test::findTopmostItem;

namespace {
// Paths the fake server records requests under; the tests count requests and read their parameters
// by these keys, so they must match the paths the editor calls exactly.
const QString kLoad = QStringLiteral("/v1/api/stu/resume");
const QString kSave = QStringLiteral("/v1/api/stu/save/resume");

// Builds the stored login from the fixture's student account with the given isResume flag and
// cityId 77. saveStoresStudentAndCallsBackAfterLeaving checks that 77 is still there after a save,
// so the save must keep the stored student's city rather than take the résumé's.
ZRLoginData student(int isResume)
{
    ZRLoginData login = test::accountStudent();
    login.stu.isResume = isResume;
    login.stu.cityId = 77;
    return login;
}

// Unknown key, boolean, list, null, no birthday, empty height, a number, awkward characters.
QJsonObject oddResume()
{
    // roundTripPostsEveryKey posts every one of these keys back. The empty height goes out as "0",
    // the null grade as a present but empty parameter, and the missing birthday as 1990-01-01.
    return {{"id", 20001},         {"name", "李 &+=#"}, {"sex", 1},          {"height", ""},
            {"cityId", 126},       {"city", "合肥市"},  {"school", "安徽大学"}, {"grade", QJsonValue::Null},
            {"extraFlag", true},   {"tags", QJsonArray{1, "a"}}, {"serverNote", "留着"}, {"jobtypeids", ""},
            {"freeTimes", ""},     {"qq", "12345"}};
}

} // namespace

// Each private slot is a test function run in order. init and cleanup wrap every one, so each
// starts with a fresh fixture (fake server, navigation stack, window feedback) and a stored
// student login with isResume 0.
class tst_Resume : public QObject {
    Q_OBJECT

    test::AppFixture f;

    // Opens the editor through the fixture by its storyboard identifier and title. When a callback
    // is given, it is handed to the new screen under "updateResumeSuccessBack", wrapped in
    // ResumeSavedAction. The save tests expect it to run once after a successful save and never
    // after a failed one. The result is null if the opened screen is not a MyResumeViewController.
    MyResumeViewController *openEditor(std::function<void()> callback = {})
    {
        ViewController *screen =
            f.open(resumeEditorIdentifier(), resumeEditorTitle(), [callback](ViewController *editor) {
                // With no callback nothing is handed over, so the editor has no action to run
                // after a save.
                if (callback)
                    editor->handOver("updateResumeSuccessBack", QVariant::fromValue(ResumeSavedAction(callback)));
            });
        // A null result here makes the next QVERIFY fail, or the next dereference crash, in the
        // calling test.
        return qobject_cast<MyResumeViewController *>(screen);
    }

    // Returns the messages of every toast requested on the window feedback so far, oldest first.
    // Tests use contains because other toasts may come before the one checked.
    QStringList toasts() const
    {
        QStringList list;
        for (const auto &t : f.windowFeedback()->toastRequests())
            list << t.message;
        return list;
    }

    // A shown window holding the app's window view, with the editor settled in it: a tap into the
    // name field takes focus (rows may be made again meanwhile, so the field is looked up each try).
    QQuickWindow *showInWindow(QQmlApplicationEngine &engine, MyResumeViewController *editor)
    {
        // Loads the frame's WindowView into a shown window; the editor already opened by the
        // fixture appears inside it.
        QQuickWindow *window = test::loadInWindow(engine, "Kelo.Frame", "WindowView {}");
        // The editor has zero sections until the load reply is applied and four after it, so
        // waiting for four means the rows exist before any tap.
        if (!window
            || !QTest::qWaitFor([editor] { return editor->numberOfSections() == 4; }, test::kReplyWithinMs))
            return nullptr;
        // Returns false while the name field is missing or did not take focus, so qWaitFor keeps
        // tapping until the screen reacts.
        auto settled = [window] {
            QQuickItem *name = findTopmostItem(window->contentItem(), QStringLiteral("resumeField_name"));
            if (!name)
                return false;
            tapIn(window, centreOf(name));
            return name->hasActiveFocus();
        };
        // Null when the screen never settles within 15 seconds; callers QVERIFY the result.
        return QTest::qWaitFor(settled, 15000) ? window : nullptr;
    }

    // Press and release apart: the list's flickable takes a press and release of one instant for no tap.
    static void tapIn(QQuickWindow *window, QPoint point)
    {
        QTest::mousePress(window, Qt::LeftButton, {}, point);
        QTest::qWait(30);
        QTest::mouseRelease(window, Qt::LeftButton, {}, point);
    }

    // The text input of a row: a field, or the introduction's text area.
    static QQuickItem *inputOf(QQuickItem *root, const QString &key)
    {
        // Every key but "description" maps to one field named "resumeField_" plus the key. Several
        // "resumeIntro" items can exist; only a visible one is returned, and null when none is
        // visible.
        if (key != QLatin1String("description"))
            return findTopmostItem(root, QStringLiteral("resumeField_") + key);
        for (QQuickItem *item : findAllItems(root, QStringLiteral("resumeIntro")))
            if (item->isVisible())
                return item;
        return nullptr;
    }

  private slots:
    void initTestCase()
    {
        // Both modules must be registered on the main storyboard before any editor opens.
        // openEditor finds the editor by identifier, and the city and school rows push screens
        // from the discovery module the same way.
        registerAccountScreens(Storyboard::main());
        registerDiscoveryScreens(Storyboard::main());
    }

    void init()
    {
        // The setup callback points the city database at the source tree's resource directory,
        // which the city picker reads in cityAndSchoolComeBackFromTheirPickers.
        f.init([] { AppContext::setCityDatabaseDir(QStringLiteral(KELO_SOURCE_DIR "/src/resources/db")); });
        // Tests that need another isResume value save a new login over this one before opening the
        // editor.
        ProjectUtil::saveLoginInfoWith(student(0));
    }

    void cleanup() { f.cleanup(); }

    // rowModel is static, so no server is needed: four sections of 5, 2, 5 and 1 rows. With the
    // name's cap of 32, shouldChangeText passes for 31 and 1 and fails for 32 and 1. It passes for
    // 37 and 0: a change adding nothing is allowed even past the cap.
    void rowModelAndLimits()
    {
        const QVariantList model = MyResumeViewController::rowModel();
        QCOMPARE(model.size(), 4);
        QList<int> counts;
        for (const QVariant &s : model)
            counts << int(s.toMap().value("rows").toList().size());
        QCOMPARE(counts, (QList<int>{5, 2, 5, 1}));
        // The caps per key, checked one below, at, and past each limit.
        const struct { const char *key; int limit; } limits[] = {
            {"name", 32}, {"height", 3}, {"qq", 15}, {"major", 64}, {"experience", 1000}, {"description", 1000}};
        for (const auto &l : limits) {
            QVERIFY2(MyResumeViewController::shouldChangeText(l.key, l.limit - 1, 1), l.key);
            QVERIFY2(!MyResumeViewController::shouldChangeText(l.key, l.limit, 1), l.key);
            QVERIFY2(MyResumeViewController::shouldChangeText(l.key, l.limit + 5, 0), l.key); // deleting
        }
    }

    // formParams turns each JSON value into a form string. Whole numbers lose any decimal point
    // (12345678901.0 gives "12345678901"), booleans become "1" or "0", and null becomes an empty
    // string. Arrays and objects become compact JSON text.
    void formEncoding()
    {
        const QVariantMap form = MyResumeViewController::formParams(
            {{"n", 126}, {"f", 0.5}, {"big", 12345678901.0}, {"t", "a&b"}, {"nul", QJsonValue::Null},
             {"yes", true}, {"no", false}, {"list", QJsonArray{1, "x"}}, {"obj", QJsonObject{{"k", 1}}}});
        QCOMPARE(form.value("n").toString(), QStringLiteral("126"));
        QCOMPARE(form.value("f").toString(), QStringLiteral("0.5"));
        QCOMPARE(form.value("big").toString(), QStringLiteral("12345678901"));
        QCOMPARE(form.value("t").toString(), QStringLiteral("a&b"));
        QCOMPARE(form.value("nul").toString(), QString());
        QCOMPARE(form.value("yes").toString(), QStringLiteral("1"));
        QCOMPARE(form.value("no").toString(), QStringLiteral("0"));
        QCOMPARE(form.value("list").toString(), QStringLiteral("[1,\"x\"]"));
        QCOMPARE(form.value("obj").toString(), QStringLiteral("{\"k\":1}"));
    }

    // Uses the fake server's default résumé. The editor starts with no sections and fills to four
    // once the reply arrives. Sex is shown by its name, not the stored number.
    void loadFillsFromDemo()
    {
        auto *editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->numberOfSections(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        // The first recorded load request carries the id parameter "20001".
        QCOMPARE(f.server->requestsTo(kLoad).constFirst().param("id"), QStringLiteral("20001"));
        const QVariantMap texts = editor->texts();
        QCOMPARE(texts.value("name").toString(), QStringLiteral("李晓禾"));
        QCOMPARE(texts.value("sex").toString(), QStringLiteral("女"));
        QCOMPARE(texts.value("height").toString(), QStringLiteral("165"));
        QVERIFY(!texts.value("birthday").toString().isEmpty());
        QCOMPARE(texts.value("school").toString(), QStringLiteral("安徽大学"));
        QVERIFY(!texts.value("description").toString().isEmpty());
    }

    // A hostile résumé of megabyte texts, 400,000 job-type ids and a list of 300,000 texts under a
    // key the app does not know: each text is held to its cap, the lists to theirs.
    void aHugeResumeIsHeldToTheCaps()
    {
        using namespace kelo::RecordMapper;
        // A job-type dictionary with a single entry, id 6. The expected jobtypeids text is
        // MaxIdCount copies of that one name, so the kept ids all resolve to it and the rest are
        // dropped.
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {QJsonObject{{"tableName", "v1jobtype"}, {"tableVer", 1},
                         {"versions", QJsonArray{QJsonObject{{"id", 6}, {"name", "服务员"}}}}}}));
        // Replaces the load reply with the huge hostile résumé.
        fake::hostile::install(*f.server, fake::hostile::Reply::HugeResume);
        auto *editor = openEditor();
        // A longer timeout, since parsing and capping the huge reply takes far longer than a
        // normal load.
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, 60000);
        const QVariantMap texts = editor->texts();
        QCOMPARE(texts.value("name").toString(), QString(MaxNameLength, QChar(u'李')));
        QCOMPARE(texts.value("description").toString().size(), MaxTextLength);
        QCOMPARE(texts.value("school").toString().size(), MaxTextLength);
        QCOMPARE(texts.value("sex").toString(), QStringLiteral("女"));
        QCOMPARE(texts.value("jobtypeids").toString(), QStringList(MaxIdCount, QStringLiteral("服务员")).join(','));
        // The unknown "tags" list is kept in resumeDic, but only its first MaxListLength entries.
        QCOMPARE(editor->resumeDic().value("tags").toArray().size(), MaxListLength);
        // Row (1, 0) opens the job-type picker; its selection is held to the same MaxIdCount.
        editor->didSelectRow(1, 0);
        auto *types = qobject_cast<SelectJobTypeView *>(editor->currentPicker());
        QVERIFY(types);
        QCOMPARE(types->selectedIds().size(), MaxIdCount);
    }

    void loadNotADictionaryShowsNothing()
    {
        // A JSON array where a dictionary is expected: the request is made but the editor must
        // build no sections.
        f.server->setReplyData(kLoad, QJsonArray{1, 2});
        auto *editor = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kLoad), 1, test::kReplyWithinMs);
        // The pause lets the reply be processed, so a late fill would show in the checks below.
        QTest::qWait(100);
        QCOMPARE(editor->numberOfSections(), 0);
        QVERIFY(editor->sections().isEmpty());
    }

    void roundTripPostsEveryKey()
    {
        f.server->setReplyData(kLoad, oddResume());
        auto *editor = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        QCOMPARE(editor->texts().value("birthday").toString(), QStringLiteral("1990-01-01"));
        // saveAction shows the progress text at once, before the request goes out.
        editor->saveAction();
        QCOMPARE(f.windowFeedback()->progressRequests(), QStringList{QStringLiteral("保存中...")});
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kSave), 1, test::kReplyWithinMs);
        const fake::RecordedRequest sent = f.server->requestsTo(kSave).constFirst();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.param("name"), QStringLiteral("李 &+=#"));
        QCOMPARE(sent.param("birthday"), QStringLiteral("1990-01-01"));
        // The empty height from the load is posted as "0".
        QCOMPARE(sent.param("height"), QStringLiteral("0"));
        QCOMPARE(sent.param("cityId"), QStringLiteral("126"));
        // A null grade is posted as a present, empty parameter. hasParam tells it apart from a
        // missing one, which param alone cannot.
        QCOMPARE(sent.param("grade"), QString(""));
        QVERIFY(sent.hasParam("grade"));
        QCOMPARE(sent.param("extraFlag"), QStringLiteral("1"));
        QCOMPARE(sent.param("tags"), QStringLiteral("[1,\"a\"]"));
        QCOMPARE(sent.param("serverNote"), QStringLiteral("留着"));
        QCOMPARE(sent.param("qq"), QStringLiteral("12345"));
        // Every loaded key is posted back, including those the editor does not show (extraFlag,
        // tags, serverNote).
        for (const QString &key : oddResume().keys())
            QVERIFY2(sent.hasParam(key), qPrintable(key));
    }

    // Two starting isResume values; both must end as 1 after a save.
    void saveStoresStudentAndCallsBackAfterLeaving_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("0 -> 1") << 0;
        QTest::newRow("2 -> 1") << 2;
    }

    // The callback pushes the login screen. The test checks that it runs only after the editor has
    // popped, and that its push lands on top of the stack.
    void saveStoresStudentAndCallsBackAfterLeaving()
    {
        QFETCH(int, before);
        ProjectUtil::saveLoginInfoWith(student(before));
        int calls = 0;
        int depthAtCall = -1;
        // The lambda captures by reference, so calls and depthAtCall must outlive the save; they
        // do, since the test waits for the call below.
        auto *editor = openEditor([&] {
            ++calls;
            depthAtCall = f.nav->depth();
            f.nav->topViewController()->pushStoryboardScreen(loginViewControllerIdentifier(), QStringLiteral("登录"));
        });
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        editor->saveAction();
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, test::kReplyWithinMs);
        QCOMPARE(depthAtCall, 1); // the editor had left
        QTRY_COMPARE(f.nav->topViewController()->className(), QStringLiteral("LoginViewController"));
        QVERIFY(toasts().contains(QStringLiteral("保存简历成功")));
        // The stored login is merged, not replaced. isResume becomes 1 and sex takes the résumé's
        // 2, while cityId 77 and the token stay as they were before the save.
        const std::optional<ZRLoginData> login = ProjectUtil::getLoginInfo();
        QCOMPARE(login->stu.isResume, 1);
        QCOMPARE(login->stu.sex, 2);
        QCOMPARE(login->stu.cityId, 77);
        QCOMPARE(login->token, QStringLiteral("kept-token"));
    }

    // The fake server keeps what was saved, so a second editor's load returns the edits. The job
    // types keep the order they were given, "6,2".
    void savedResumeShowsWhenReopened()
    {
        auto *editor = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        editor->fieldEdited("major", QStringLiteral("历史学"));
        editor->jobTypesSelected({"6", "2"});
        editor->saveAction();
        // Waits for the first editor to pop (depth 1) before opening another.
        QTRY_COMPARE(f.nav->depth(), 1);
        auto *again = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(again->numberOfSections(), 4, test::kReplyWithinMs);
        QCOMPARE(again->texts().value("major").toString(), QStringLiteral("历史学"));
        QCOMPARE(again->resumeDic().value("jobtypeids").toString(), QStringLiteral("6,2"));
        QCOMPARE(again->texts().value("sex").toString(), QStringLiteral("女"));
    }

    // A failed save keeps the editor on top, keeps the edits and the stored flag, and runs no
    // callback. A retry then posts the same edits.
    void failedSaveKeepsEditsAndRunsNoCallback()
    {
        int calls = 0;
        auto *editor = openEditor([&] { ++calls; });
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        editor->fieldEdited("major", QStringLiteral("历史学"));
        editor->sexOrGradeSelected("sex", 1);
        // The fault applies once: the first save gets a 500 envelope, and the second reaches the
        // normal handler.
        f.server->setFault(kSave, fake::Fault::envelope(500, QStringLiteral("x")).once());
        editor->saveAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kSave), 1, test::kReplyWithinMs);
        // Gives the failure reply time to be handled before checking that nothing ran.
        QTest::qWait(100);
        QCOMPARE(calls, 0);
        QCOMPARE(f.nav->topViewController(), editor);
        // The stored student keeps isResume 0 after a failed save.
        QCOMPARE(ProjectUtil::getLoginStuInfo()->isResume, 0);
        editor->saveAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kSave), 2, test::kReplyWithinMs);
        const fake::RecordedRequest again = f.server->requestsTo(kSave).at(1);
        QCOMPARE(again.param("major"), QStringLiteral("历史学"));
        QCOMPARE(again.param("sex"), QStringLiteral("1"));
        // The callback runs once, after the second save succeeds.
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, test::kReplyWithinMs);
    }

    // An empty name is refused before any request: only a toast is shown.
    void emptyNameToastsWithoutRequest()
    {
        auto *editor = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        editor->fieldEdited("name", QString());
        editor->saveAction();
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount(kSave), 0);
        QVERIFY(toasts().contains(QStringLiteral("请输入姓名")));
    }

    // Starts from a résumé with an empty city and a school, to show that the school picker needs a
    // city and that choosing a city keeps the school.
    void pickerResults()
    {
        f.server->setReplyData(kLoad, QJsonObject{{"name", "甲"}, {"city", ""}, {"school", "旧学校"}});
        auto *editor = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        // With no city chosen, the school row only toasts; no screen is pushed.
        editor->didSelectRow(2, 1); // school before a city
        QVERIFY(toasts().contains(QStringLiteral("请先选择城市")));
        QCOMPARE(f.nav->topViewController(), editor);

        editor->jobTypesSelected({"7", "3"});
        QCOMPARE(editor->resumeDic().value("jobtypeids").toString(), QStringLiteral("7,3"));
        // An empty selection stores an empty string under the key rather than removing it.
        editor->jobTypesSelected({});
        QCOMPARE(editor->resumeDic().value("jobtypeids").toString(), QString(""));
        // citySelected writes both the name and the id, and leaves the school as it was.
        editor->citySelected(126, QStringLiteral("合肥市"));
        QCOMPARE(editor->resumeDic().value("city").toString(), QStringLiteral("合肥市"));
        QCOMPARE(editor->resumeDic().value("cityId").toInt(), 126);
        QCOMPARE(editor->resumeDic().value("school").toString(), QStringLiteral("旧学校"));
        editor->didSelectRow(0, 3); // an empty birthday opens on 1990-01-01
        auto *picker = qobject_cast<MyDatePicker *>(editor->currentPicker());
        QVERIFY(picker);
        QCOMPARE(picker->title(), QStringLiteral("出生年月"));
        // The birthday picker ranges from 1970-01-01 to today.
        QCOMPARE(picker->startDate(), QDate(1970, 1, 1));
        QCOMPARE(picker->endDate(), QDate::currentDate());
        QCOMPARE(picker->selectedDate(), QDate(1990, 1, 1));
        // Confirming writes the chosen date into resumeDic as yyyy-MM-dd.
        picker->setSelectedDate(QDate(2001, 7, 9));
        picker->confirmBtnAction();
        QCOMPARE(editor->resumeDic().value("birthday").toString(), QStringLiteral("2001-07-09"));
        // birthdaySelected updates the shown text as well as the stored value.
        editor->birthdaySelected(QDate(2003, 2, 1));
        QCOMPARE(editor->texts().value("birthday").toString(), QStringLiteral("2003-02-01"));
    }
    // The free-time text is seven "|"-separated days of three comma-separated periods. An empty
    // preset means all 21 cells selected, missing days default to selected, any non-zero value
    // counts as selected and is written back as 1, and days past the seventh are dropped.
    void freeTimeGrid_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("expected");
        const QString all = QStringLiteral("1,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1");
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("monday morning and evening cleared") << QStringLiteral("0,1,0|1,1,1")
                                                            << QStringLiteral("0,1,0|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1");
        QTest::newRow("a 2 stays selected") << QStringLiteral("2,0,0") << QStringLiteral("1,0,0|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1");
        QTest::newRow("values past the 21st ignored")
            << QStringLiteral("0,0,0|0,0,0|0,0,0|0,0,0|0,0,0|0,0,0|0,0,0|1,1,1")
            << QStringLiteral("0,0,0|0,0,0|0,0,0|0,0,0|0,0,0|0,0,0|0,0,0");
    }

    // The callback registered with getSelectedTime receives the text when confirmBtnAction runs;
    // result stays empty if confirm never calls it.
    void freeTimeGrid()
    {
        QFETCH(QString, preset);
        QFETCH(QString, expected);
        SelectedJobTimeView view(QStringLiteral("工作时间"));
        view.setSelectedStr(preset);
        QString result;
        view.getSelectedTime([&](const QString &text) { result = text; });
        view.confirmBtnAction();
        QCOMPARE(result, expected);
    }

    // A cell's tag is 100 + 3 × day + period, with days from 0. Sunday evening is 100 + 18 + 2 =
    // 120, the last cell. From the default all-selected grid, toggling it turns only the final
    // value to 0.
    void freeTimeToggleByTag()
    {
        SelectedJobTimeView view(QStringLiteral("工作时间"));
        view.toggleTag(100 + 3 * 6 + 2); // Sunday evening
        QVERIFY(!view.isSelected(120));
        QCOMPARE(view.freeTimeText(), QStringLiteral("1,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,0"));
    }

    // selectedIds follows the order of selection, not list order: index 1 then 0 gives "2","1".
    // Toggling a selected item removes it. The confirmed list is handed over as it was then, so a
    // later toggle leaves result unchanged.
    void jobTypeOrderAndCopy()
    {
        const QVariantList items{QVariantMap{{"name", "A"}, {"id", 1}}, QVariantMap{{"name", "B"}, {"id", 2}}};
        SelectJobTypeView view(QStringLiteral("工作类型"), items, {});
        view.toggleItem(1);
        view.toggleItem(0);
        QCOMPARE(view.selectedIds(), (QStringList{"2", "1"}));
        view.toggleItem(1);
        QCOMPARE(view.selectedIds(), QStringList{"1"});
        QStringList result;
        view.getSelectedTypes([&](const QStringList &ids) { result = ids; });
        view.confirmBtnAction();
        view.toggleItem(1);
        QCOMPARE(result, QStringList{"1"});
    }

    // Six items go to six and 34 to forty, which is then padded with id 99 up to 40 items.
    void selectedListIndexAndHeight()
    {
        QVariantList six, forty;
        for (int i = 0; i < 40; ++i)
            (i < 6 ? six : forty) << QVariantMap{{"name", QString::number(i)}, {"id", i}};
        while (forty.size() < 40)
            forty << QVariantMap{{"name", "x"}, {"id", 99}};
        // An initial index outside the list (-1, or 6 with six items) gives no selection; an index
        // inside it is kept.
        QCOMPARE(MySelectedView(QStringLiteral("t"), six, -1).selectedIndex(), -1);
        QCOMPARE(MySelectedView(QStringLiteral("t"), six, 6).selectedIndex(), -1);
        QCOMPARE(MySelectedView(QStringLiteral("t"), six, 2).selectedIndex(), 2);
        // Six items make a box 280 tall. Forty items are held to the window height once
        // setWindowHeight(600) is called.
        QCOMPARE(MySelectedView(QStringLiteral("t"), six, 0).boxHeight(), 280.0);
        MySelectedView tall(QStringLiteral("t"), forty, 0);
        tall.setWindowHeight(600);
        QCOMPARE(tall.boxHeight(), 600.0);

        // A tap outside closes the list without calling the result callback.
        bool called = false;
        MySelectedView dimmed(QStringLiteral("t"), six, 0);
        dimmed.getSelectedResult([&](const QVariantMap &) { called = true; });
        dimmed.show();
        dimmed.tapOutside();
        QVERIFY(!called);
    }

    // 302 and 304 count as a lost session; 500 stands for any other failure.
    void loadFailures_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("lost session 302") << 302;
        QTest::newRow("lost session 304") << 304;
        QTest::newRow("other failure") << 500;
    }

    // A lost session offers the login and then loads the résumé; other failures only report.
    void loadFailures()
    {
        QFETCH(int, code);
        // lost is true for 302 and 304 only.
        const bool lost = code != 500;
        f.server->setFault(kLoad, fake::Fault::envelope(code, QStringLiteral("服务器开小差了")).once());
        auto *editor = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kLoad), 1, test::kReplyWithinMs);
        MyLoadingView *overlay = editor->loadingView();
        // Any other failure only toasts the server's message: no overlay, the login stays, and no
        // sections are built.
        if (!lost) {
            QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(QStringLiteral("服务器开小差了")),
                                     test::kReplyWithinMs);
            QVERIFY(!overlay->isShown());
            QVERIFY(ProjectUtil::isLoggedIn());
            QCOMPARE(editor->numberOfSections(), 0);
            return;
        }
        // A lost session shows the overlay with the session-lost text and the re-login title, and
        // clears the stored login.
        QTRY_VERIFY(overlay->isShown());
        QCOMPARE(overlay->loadedText(), ModelController::sessionLostText());
        QCOMPARE(overlay->reloadTitle(), ModelController::reloginTitle());
        QVERIFY(!ProjectUtil::isLoggedIn());
        QCOMPARE(editor->numberOfSections(), 0);

        // The overlay's button pushes the login screen. Logging in there makes the editor load
        // again (the second load request), pop back to it, and hide the overlay.
        overlay->reloadBtnAction();
        auto *login = qobject_cast<LoginViewController *>(f.nav->topViewController());
        QVERIFY(login);
        login->phoneEdited(QStringLiteral("13856012345"));
        login->passEdited(QStringLiteral("123456"));
        login->loginAction();
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        QCOMPARE(f.server->requestCount(kLoad), 2);
        QTRY_COMPARE(f.nav->topViewController(), editor);
        QVERIFY(!overlay->isShown());
        QCOMPARE(editor->texts().value("name").toString(), QStringLiteral("李晓禾"));
    }

    // The preselected index is found by matching id, not position. Sex 1 and 2 give indexes 0 and
    // 1, and 0 means never chosen. The grade dictionary holds ids 1, 3 and 4, so id 4 sits at
    // index 2, and id 9, absent, gives -1 and an empty text.
    void sexAndGradePreselectedById_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sex never chosen") << "sex" << 0 << -1 << "";
        QTest::newRow("sex 1") << "sex" << 1 << 0 << "男";
        QTest::newRow("sex 2") << "sex" << 2 << 1 << "女";
        QTest::newRow("grade by id, not by position") << "grade" << 4 << 2 << "硕士";
        QTest::newRow("grade not in the dictionary") << "grade" << 9 << -1 << "";
    }

    void sexAndGradePreselectedById()
    {
        QFETCH(QString, key);
        QFETCH(int, stored);
        QFETCH(int, index);
        QFETCH(QString, shown);
        // The grade names come from the local dictionary table "v1stugrade", so it is filled
        // before the editor opens.
        QJsonArray grades;
        for (const auto &[id, name] : QList<QPair<int, QString>>{{1, "高中"}, {3, "本科"}, {4, "硕士"}})
            grades.append(QJsonObject{{"id", id}, {"name", name}});
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {QJsonObject{{"tableName", "v1stugrade"}, {"tableVer", 1}, {"versions", grades}}}));
        f.server->setReplyData(kLoad, QJsonObject{{"name", "甲"}, {key, stored}});
        auto *editor = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        QCOMPARE(editor->texts().value(key).toString(), shown);

        const bool sex = key == QLatin1String("sex");
        // The sex row is (0, 1) and the grade row is (2, 2).
        editor->didSelectRow(sex ? 0 : 2, sex ? 1 : 2);
        auto *picker = qobject_cast<MySelectedView *>(editor->currentPicker());
        QVERIFY(picker);
        QCOMPARE(picker->title(), sex ? QStringLiteral("选择性别") : QStringLiteral("选择学历"));
        QCOMPARE(picker->items().size(), sex ? 2 : 3);
        QCOMPARE(picker->selectedIndex(), index);
        // A pick writes the item's id as a number and shows its name.
        picker->selectItem(0);
        // Index 0 carries id 1 in both lists, so both keys must hold the number 1.
        QCOMPARE(editor->resumeDic().value(key), QJsonValue(1));
        QCOMPARE(editor->texts().value(key).toString(), sex ? QStringLiteral("男") : QStringLiteral("高中"));
        // A pick also closes the picker.
        QVERIFY(!picker->isShown());
    }

    // The pickers of the discovery module hand their pick back through the frame interfaces; the
    // save posts it.
    void cityAndSchoolComeBackFromTheirPickers()
    {
        auto *editor = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        editor->didSelectRow(2, 0);
        auto *cityPicker = qobject_cast<SelectCityViewController *>(f.nav->topViewController());
        QVERIFY(cityPicker);
        QCOMPARE(cityPicker->title(), QStringLiteral("选择城市"));
        QVERIFY(cityPicker->isResume());
        // Waits up to ten seconds for the city database to fill the index titles before searching
        // the sections.
        QTRY_VERIFY_WITH_TIMEOUT(!cityPicker->indexTitleArr().isEmpty(), 10000);
        int section = -1, row = -1;
        ZRCityInfo nanjing;
        const auto &sections = cityPicker->letterSections();
        // The outer loop's section < 0 test ends the search once the inner loop has found the city
        // and broken out.
        for (int s = 0; s < sections.size() && section < 0; ++s)
            for (int r = 0; r < sections.at(s).size(); ++r)
                if (sections.at(s).at(r).name == QStringLiteral("南京市")) {
                    section = s;
                    row = r;
                    nanjing = sections.at(s).at(r);
                    break;
                }
        QVERIFY(section >= 0);
        // The pick pops straight back to the editor; the check right after it needs no wait.
        cityPicker->didSelectCity(section, row);
        QCOMPARE(f.nav->topViewController(), editor);
        QCOMPARE(editor->texts().value("city").toString(), QStringLiteral("南京市"));
        QCOMPARE(editor->resumeDic().value("cityId").toInt(), nanjing.id);
        QCOMPARE(editor->texts().value("school").toString(), QStringLiteral("安徽大学")); // kept

        editor->didSelectRow(2, 1);
        auto *schoolPicker = qobject_cast<SelectSchoolViewController *>(f.nav->topViewController());
        QVERIFY(schoolPicker);
        QCOMPARE(schoolPicker->title(), QStringLiteral("选择学校"));
        // The school picker is opened with the id of the city just picked.
        QCOMPARE(schoolPicker->cityId(), nanjing.id);
        QVERIFY(!schoolPicker->dataArr().isEmpty());
        const ZRSchoolInfo school = schoolPicker->dataArr().constLast();
        // Picks the last school in the list.
        schoolPicker->didSelectRow(false, int(schoolPicker->dataArr().size()) - 1);
        QCOMPARE(f.nav->topViewController(), editor);
        QCOMPARE(editor->texts().value("school").toString(), school.name);

        editor->saveAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kSave), 1, test::kReplyWithinMs);
        const fake::RecordedRequest sent = f.server->requestsTo(kSave).constFirst();
        QCOMPARE(sent.param("city"), QStringLiteral("南京市"));
        QCOMPARE(sent.param("cityId"), QString::number(nanjing.id));
        QCOMPARE(sent.param("school"), school.name);
        // The school's id is posted with its name, though only the name is shown.
        QCOMPARE(sent.param("schoolId"), QString::number(school.id));
        // Waits for the save's progress to end so the next test does not start with it shown.
        QTRY_VERIFY_WITH_TIMEOUT(!ViewFeedback::window()->progressVisible(), test::kReplyWithinMs);
    }

    // On screen: taps on the week grid toggle its cells and "确认" hands the text over; a tap on the
    // dim closes it without a result; the "完成" bar belongs to the height and the introduction only.
    void weekGridAndDoneBarOnScreen()
    {
        // An empty freeTimes loads as all cells selected, so the first tap on cell 100 turns
        // Monday morning off.
        f.server->setReplyData(kLoad, QJsonObject{{"name", "甲"}, {"freeTimes", ""}});
        auto *editor = openEditor();
        QQmlApplicationEngine engine;
        // The editor is already on the fixture's stack, so the loaded WindowView shows it.
        QQuickWindow *window = test::loadInWindow(engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        // Press and release apart: the list's flickable takes a press and release of one instant for
        // no tap.
        auto tapAt = [window](QPoint point) {
            QTest::mousePress(window, Qt::LeftButton, {}, point);
            QTest::qWait(30);
            QTest::mouseRelease(window, Qt::LeftButton, {}, point);
        };
        auto tap = [tapAt](QQuickItem *item) { tapAt(centreOf(item)); };
        QQuickItem *root = window->contentItem();
        // The screen takes taps once it has settled in the window: a tap into the name field shows when.
        // The rows may be made again meanwhile (a late dictionary), so the field is looked up each try;
        // on a loaded machine settling takes seconds.
        auto nameFieldTakesTap = [&] {
            QQuickItem *nameField = findTopmostItem(root, QStringLiteral("resumeField_name"));
            if (!nameField)
                return false;
            tap(nameField);
            return nameField->hasActiveFocus();
        };
        // Up to 15 seconds for the screen to start taking taps.
        QTRY_VERIFY_WITH_TIMEOUT(nameFieldTakesTap(), 15000);

        auto openGrid = [&] {
            // Rows are made again after every pick, so look the row up each time.
            QQuickItem *row = nullptr;
            // A QTRY_VERIFY failing inside this lambda only returns from the lambda, so each
            // caller checks currentTestFailed after it.
            QTRY_VERIFY((row = findTopmostItem(root, QStringLiteral("resumeRow_freeTimes"))));
            tap(row);
            QTRY_VERIFY(findTopmostItem(root, QStringLiteral("jobTimeBox")));
            // Waits until the popup has faded fully in before its cells are tapped.
            QTRY_COMPARE(findTopmostItem(root, QStringLiteral("popupSlot0"))->opacity(), 1.0);
        };
        openGrid();
        if (QTest::currentTestFailed())
            return;
        tap(findTopmostItem(root, QStringLiteral("timeButton100")));   // Monday morning off
        tap(findTopmostItem(root, QStringLiteral("timeButton120")));   // Sunday evening off
        tap(findTopmostItem(root, QStringLiteral("timeButton120")));   // and on again
        tap(findTopmostItem(root, QStringLiteral("confirmButton")));
        // Monday morning is off; Sunday evening, tapped twice, is back on.
        const QString picked = QStringLiteral("0,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1");
        QCOMPARE(editor->resumeDic().value("freeTimes").toString(), picked);
        // Confirming removes the popup from the window's list at once.
        QVERIFY(f.app->window()->popups().isEmpty());
        QTRY_VERIFY(!findTopmostItem(root, QStringLiteral("jobTimeBox")));

        openGrid();
        if (QTest::currentTestFailed())
            return;
        tap(findTopmostItem(root, QStringLiteral("timeButton101")));
        // The point (10, 120) lies outside the box. Tapping there closes the grid and drops the
        // toggle of cell 101, so freeTimes stays as picked.
        tapAt(QPoint(10, 120)); // on the dim
        QVERIFY(f.app->window()->popups().isEmpty());
        QCOMPARE(editor->resumeDic().value("freeTimes").toString(), picked);
        QTRY_VERIFY(!findTopmostItem(root, QStringLiteral("jobTimeBox")));

        QTRY_VERIFY(findTopmostItem(root, QStringLiteral("resumeField_height")));
        QQuickItem *name = findTopmostItem(root, QStringLiteral("resumeField_name"));
        QQuickItem *height = findTopmostItem(root, QStringLiteral("resumeField_height"));
        // The done bar is a single item shared by all rows.
        const QList<QQuickItem *> bars = findAllItems(root, QStringLiteral("recycleBtnBar"));
        QCOMPARE(bars.size(), 1);
        QQuickItem *bar = bars.constFirst();
        QVERIFY(name && height);
        QVERIFY(!bar->isVisible());
        tap(name);
        QTRY_VERIFY(name->hasActiveFocus());
        QVERIFY(!bar->isVisible());
        tap(height);
        QTRY_VERIFY(height->hasActiveFocus());
        QVERIFY(bar->isVisible());
        // The shown bar's bottom edge lies on the window's bottom edge.
        QCOMPARE(bar->mapToScene(QPointF(0, bar->height())).y(), qreal(window->height()));
        // The bar's button clears the field's focus and hides the bar.
        tap(findTopmostItem(bar, QStringLiteral("recycleBtn")));
        QVERIFY(!height->hasActiveFocus());
        QVERIFY(!bar->isVisible());
        QQuickItem *intro = nullptr;
        for (QQuickItem *item : findAllItems(root, QStringLiteral("resumeIntro")))
            if (item->isVisible())
                intro = item;
        QVERIFY(intro);
        intro->forceActiveFocus();
        QVERIFY(bar->isVisible());
        tap(findTopmostItem(bar, QStringLiteral("recycleBtn")));
        QVERIFY(!intro->hasActiveFocus());
    }

    void editsInTheViewAreRefusedWhole_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        QTest::addColumn<QString>("typed"); // typed key by key
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("composed"); // put in through an input method, after composing
        // 31 and 32 copies of one character against the name's cap of 32; 1000 and 1200 against
        // the introduction's cap of 1000.
        const QString name31(31, QChar(0x7532));
        const QString name32(32, QChar(0x7532));
        const QString intro1000(1000, QChar(0x597D));
        const QString intro1200(1200, QChar(0x597D));
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // The two emoji rows show it counts as two against the cap: 31 plus it is refused, and 30
        // plus it gives 32 and fits.
        QTest::newRow("an emoji pasted at the name's limit")
            << "name" << name31 << 31 << 31 << "" << emoji << false << name31 << QString();
        QTest::newRow("an emoji that fits") << "name" << name31.left(30) << 30 << 30 << "" << emoji << false
                                            << name31.left(30) + emoji << QString();
        // 5 + 11 = 16 digits passes the QQ cap of 15, so the whole paste is refused.
        QTest::newRow("a paste past the QQ limit")
            << "qq" << "12345" << 5 << 5 << "" << "12345678901" << false << "12345" << QString();
        QTest::newRow("typing into a full introduction")
            << "description" << intro1000 << 500 << 500 << "x" << "" << false << intro1000 << QString();
        // Even with three characters selected, typing into a full name is refused.
        QTest::newRow("replacing a selection in a full name")
            << "name" << name32 << 0 << 3 << "x" << "" << false << name32 << QString();
        // Pasting three digits over two of "170" is refused against the height cap of 3.
        QTest::newRow("a paste over a selection that passes the height limit")
            << "height" << "170" << 0 << 2 << "" << "123" << false << "170" << QString();
        QTest::newRow("typing that fits") << "major" << "数学" << 2 << 2 << "ab" << "" << false << "数学ab" << QString();
        // A text past its cap from the server is saved as it came while untouched.
        QTest::newRow("an introduction from the server past the limit, not edited")
            << "description" << intro1200 << 0 << 0 << "" << "" << false << intro1200 << QString();
        // A backspace is still allowed past the cap: 1200 becomes 1199.
        QTest::newRow("deleting from an introduction past the limit")
            << "description" << intro1200 << 1200 << 1200 << "" << "" << true << intro1200.left(1199) << QString();
        // Pinyin: the input method takes the selection out as composing starts; the commit counts
        // with the selection it replaces.
        QTest::newRow("pinyin composed over a selection in a full name")
            << "name" << name32 << 0 << 3 << "" << "" << false << name32 << QStringLiteral("李");
        QTest::newRow("pinyin composed over a selection of the introduction, past the limit")
            << "description" << intro1000.left(999) << 0 << 5 << "" << "" << false << intro1000.left(999)
            << QStringLiteral("你好");
        QTest::newRow("pinyin composed over a selection with room")
            << "major" << "数学与应用" << 0 << 2 << "" << "" << false << "物理与应用" << QStringLiteral("物理");
    }

    // Typing and pasting in the real view: an edit past a field's limit is refused whole (never cut),
    // and what the server sent is saved as it came unless the student edits it.
    void editsInTheViewAreRefusedWhole()
    {
        QFETCH(QString, key);
        QFETCH(QString, loaded);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(bool, backspace);
        QFETCH(QString, saved);
        QFETCH(QString, composed);
        // A non-empty name lets the save reach the server; an empty one would only toast.
        QJsonObject resume{{"name", "甲"}};
        resume.insert(key, loaded);
        f.server->setReplyData(kLoad, resume);
        auto *editor = openEditor();
        QQmlApplicationEngine engine;
        QQuickWindow *window = showInWindow(engine, editor);
        QVERIFY(window);
        QQuickItem *input = inputOf(window->contentItem(), key);
        QVERIFY(input);
        QCOMPARE(input->property("text").toString(), loaded);
        input->forceActiveFocus();
        // select and paste are invoked by name on the QML input; invokeMethod fails if the item
        // has no such method.
        QVERIFY(QMetaObject::invokeMethod(input, "select", Q_ARG(int, selectionStart), Q_ARG(int, selectionEnd)));
        for (QChar c : typed)
            QTest::keyClick(window, c.toLatin1());
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            QVERIFY(QMetaObject::invokeMethod(input, "paste"));
        }
        if (backspace)
            QTest::keyClick(window, Qt::Key_Backspace);
        if (!composed.isEmpty())
            test::composeInto(input, QStringLiteral("ni"), composed);
        QCOMPARE(input->property("text").toString(), saved);
        // Only a refused edit must keep the selection; rows with no edit or an accepted one skip
        // this check.
        if (saved == loaded && (!typed.isEmpty() || !pasted.isEmpty() || !composed.isEmpty())) {
            // A refusal keeps the selection too.
            QTRY_COMPARE(input->property("selectionStart").toInt(), selectionStart);
            QTRY_COMPARE(input->property("selectionEnd").toInt(), selectionEnd);
        }
        editor->saveAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kSave), 1, test::kReplyWithinMs);
        // The posted value must equal what the view holds, refused edits left out.
        QCOMPARE(f.server->requestsTo(kSave).constFirst().param(key), saved);
        // The reply ends the window's "保存中..." (which holds the whole window), before the next row.
        QTRY_VERIFY_WITH_TIMEOUT(!ViewFeedback::window()->progressVisible(), test::kReplyWithinMs);
    }

    // The in-place texts sit on their labels' line: the ink of both has one middle.
    void inPlaceTextsSitOnTheirLabelsLine()
    {
        // Three rows with text, so each label and its text have ink to compare.
        f.server->setReplyData(kLoad, QJsonObject{{"name", "甲乙"}, {"height", "170"}, {"major", "数学"}});
        auto *editor = openEditor();
        QQmlApplicationEngine engine;
        QQuickWindow *window = showInWindow(engine, editor);
        QVERIFY(window);
        editor->endEditing(); // no cursor in the picture
        QTest::qWait(50);
        const QImage shot = window->grabWindow();
        // The middle of the dark pixels in a band of the row.
        auto inkMiddle = [&shot](QQuickItem *row, qreal fromX, qreal toX) {
            const QPointF topLeft = row->mapToScene(QPointF(fromX, 0));
            int top = -1, bottom = -1;
            for (int y = int(topLeft.y()); y < int(topLeft.y() + row->height()) && y < shot.height(); ++y)
                for (int x = int(topLeft.x()); x < int(topLeft.x() + toX - fromX); ++x)
                    if (qGray(shot.pixel(x, y)) < 160) {
                        if (top < 0)
                            top = y;
                        bottom = y;
                        break;
                    }
            return top < 0 ? -100.0 : (top + bottom) / 2.0;
        };
        for (const char *key : {"name", "height", "major"}) {
            QQuickItem *row = findTopmostItem(window->contentItem(), QStringLiteral("resumeRow_") + QLatin1String(key));
            QVERIFY2(row, key);
            // The label band runs from x 15 to 95, and the text band from 100 to the row's width
            // less 15. The two middles must agree within one pixel.
            const qreal label = inkMiddle(row, 15, 95);
            const qreal text = inkMiddle(row, 100, row->width() - 15);
            QVERIFY2(label > 0 && text > 0, key);
            QVERIFY2(qAbs(label - text) <= 1, qPrintable(QStringLiteral("%1: label %2, text %3").arg(key).arg(label).arg(text)));
        }
    }

    // The pickers as the window draws them: the list's round marks, the job-type grid's cells and
    // button, and the week grid's dashed lines.
    void pickersAsDrawn()
    {
        f.server->setReplyData(kLoad, QJsonObject{{"name", "甲"}});
        auto *editor = openEditor();
        QQmlApplicationEngine engine;
        QQuickWindow *window = showInWindow(engine, editor);
        QVERIFY(window);
        editor->endEditing();
        QQuickItem *root = window->contentItem();
        // The box of a picker once it has faded in.
        auto shownBox = [root](const QString &name) -> QQuickItem * {
            QQuickItem *box = nullptr;
            const bool faded = QTest::qWaitFor([&] {
                box = findTopmostItem(root, name);
                QQuickItem *slot = findTopmostItem(root, QStringLiteral("popupSlot0"));
                return box && slot && slot->opacity() == 1.0;
            });
            QTest::qWait(30);
            return faded ? box : nullptr;
        };
        // Taps outside the picker and reports whether the named box disappears in time.
        auto closed = [root](PopupView *picker, const QString &name) {
            picker->tapOutside();
            return QTest::qWaitFor([&] { return !findTopmostItem(root, name); });
        };

        // The one-of list: a filled orange mark on the chosen row, hollow ones elsewhere; none when
        // nothing is chosen.
        const QVariantList sexes{QVariantMap{{"name", "男"}, {"id", 1}}, QVariantMap{{"name", "女"}, {"id", 2}}};
        // chosen 1 fills the second mark; -1 leaves both hollow.
        for (int chosen : {1, -1}) {
            auto *list = new MySelectedView(QStringLiteral("选择性别"), sexes, chosen, editor);
            list->show();
            QQuickItem *box = shownBox(QStringLiteral("selectedListBox"));
            QVERIFY(box);
            QCOMPARE(box->size(), QSizeF(250, 120));
            // A 250-wide box centred in a 375-wide window starts at x 62.5.
            QCOMPARE(box->mapToScene(QPointF(0, 0)).x(), (375 - 250) / 2.0);
            const QImage shot = window->grabWindow();
            for (int i = 0; i < 2; ++i) {
                QQuickItem *mark = findTopmostItem(box, QStringLiteral("selectedMark%1").arg(i));
                QVERIFY(mark);
                QCOMPARE(mark->size(), QSizeF(10, 10));
                const QPoint centre = centreOf(mark);
                // A mark's centre is orange when chosen and white otherwise.
                QCOMPARE(shot.pixelColor(centre), i == chosen ? QColor(254, 121, 30) : QColor(Qt::white));
                // The hollow mark is a drawn ring: its left rim is not white.
                const int left = int(mark->mapToScene(QPointF(0, 0)).x());
                QVERIFY(shot.pixelColor(left, centre.y()) != QColor(Qt::white)
                        || shot.pixelColor(left + 1, centre.y()) != QColor(Qt::white));
            }
            QVERIFY(closed(list, QStringLiteral("selectedListBox")));
        }

        // The job types: three 80 x 30 cells to a line inside 10-point insets, 15 apart; the box as
        // tall as the flow plus 120, the 150 x 35 button 10 below the grid and 15 above the bottom.
        QVariantList types;
        for (int id = 1; id <= 7; ++id)
            types << QVariantMap{{"id", id}, {"name", QStringLiteral("类型%1").arg(id)}};
        auto *typesView = new SelectJobTypeView(QStringLiteral("工作类型"), types, {QStringLiteral("2")}, editor);
        typesView->show();
        QQuickItem *box = shownBox(QStringLiteral("jobTypeBox"));
        QVERIFY(box);
        // Seven items, three to a line, make three lines: 10 + 3 × 30 + 2 × 15 = 130, so the box
        // is 250 tall.
        const qreal flow = 10 + 3 * 30 + 2 * 15;
        QCOMPARE(box->size(), QSizeF(290, flow + 120));
        for (int i = 0; i < 7; ++i) {
            QQuickItem *cell = findTopmostItem(box, QStringLiteral("jobTypeItem%1").arg(i));
            QVERIFY(cell);
            // Cells step 95 across (80 wide + 15) and 45 down (30 + 15), from 10 inside a grid
            // that starts 40 below the box's top. Cell 4, for example, sits at (105, 95).
            QCOMPARE(cell->mapToItem(box, QPointF(0, 0)), QPointF(10 + 95 * (i % 3), 40 + 10 + 45 * (i / 3)));
            QCOMPARE(cell->size(), QSizeF(80, 30));
        }
        // A cell's half-point outline keeps all four sides (the software renderer dropped one).
        const QImage typesShot = window->grabWindow();
        // Cells 0, 2 and 6: the first, the end of the first line, and the one alone on the last
        // line.
        for (int i : {0, 2, 6}) {
            const QRect r = findTopmostItem(box, QStringLiteral("jobTypeItem%1").arg(i))
                                ->mapRectToScene(QRectF(0, 0, 80, 30)).toRect();
            const QPoint sides[] = {{r.center().x(), r.top()}, {r.center().x(), r.bottom()},
                                    {r.left(), r.center().y()}, {r.right(), r.center().y()}};
            for (QPoint side : sides)
                QVERIFY2(typesShot.pixelColor(side) != QColor(Qt::white),
                         qPrintable(QStringLiteral("cell %1 at %2,%3").arg(i).arg(side.x()).arg(side.y())));
        }
        QQuickItem *confirm = findTopmostItem(box, QStringLiteral("confirmButton"));
        QVERIFY(confirm);
        // The button's x is (290 − 150) / 2 = 70 and its y is 40 + 130 + 20 + 10 = 200, so it ends
        // at 235, 15 above the 250-tall box's bottom.
        QCOMPARE(confirm->mapToItem(box, QPointF(0, 0)), QPointF(70, 40 + flow + 20 + 10));
        QCOMPARE(confirm->size(), QSizeF(150, 35));
        QCOMPARE(box->height() - confirm->y() - confirm->height(), 15.0);
        QVERIFY(closed(typesView, QStringLiteral("jobTypeBox")));

        // The week grid's lines are dashed: down each weekday's left edge and across the whole width
        // between the periods.
        auto *week = new SelectedJobTimeView(QStringLiteral("工作时间"), editor);
        week->show();
        box = shownBox(QStringLiteral("jobTimeBox"));
        QVERIFY(box);
        const QImage shot = window->grabWindow();
        // A line's pixel, near the given point of the grid (which starts 40 below the box's top).
        auto ink = [&](qreal gridX, qreal gridY, bool vertical) {
            const QPoint p = box->mapToScene(QPointF(gridX, gridY + 40)).toPoint();
            for (int k = -1; k <= 1; ++k) {
                const QColor c = shot.pixelColor(vertical ? p.x() + k : p.x(), vertical ? p.y() : p.y() + k);
                if (c.red() < 253)
                    return true;
            }
            return false;
        };
        // Walks one point at a time and counts each change from ink to no ink. before starts true,
        // so a blank first point counts as a gap too.
        auto gapsAlong = [&](qreal fixed, qreal from, qreal to, bool vertical) {
            int gaps = 0;
            bool before = true;
            for (qreal t = from; t <= to; ++t) {
                const bool on = vertical ? ink(fixed, t, true) : ink(t, fixed, false);
                if (before && !on)
                    ++gaps;
                before = on;
            }
            return gaps;
        };
        // Each weekday's left edge, at x = 40 + 35 × d, must have ink at its top and at least 14
        // gaps from y 41 to 158, so it is dashed rather than solid.
        for (int d = 0; d < 7; ++d) {
            QVERIFY2(ink(40 + 35 * d, 41, true), qPrintable(QString::number(d)));
            QVERIFY2(gapsAlong(40 + 35 * d, 41, 158, true) >= 14, qPrintable(QString::number(d)));
        }
        // The lines between periods at y 80 and 120 run the whole width, with at least 35 gaps
        // from x 1 to 298.
        for (int y : {80, 120}) {
            QVERIFY2(ink(1, y, false), qPrintable(QString::number(y)));
            QVERIFY2(gapsAlong(y, 1, 298, false) >= 35, qPrintable(QString::number(y)));
        }
        QVERIFY(closed(week, QStringLiteral("jobTimeBox")));
    }

    // The default résumé's sex is 2, so the picker opens on index 1. Picking index 0 stores id 1
    // and shows that item's name.
    void sexPickerFromEditor()
    {
        auto *editor = openEditor();
        QTRY_COMPARE_WITH_TIMEOUT(editor->numberOfSections(), 4, test::kReplyWithinMs);
        editor->didSelectRow(0, 1);
        auto *picker = qobject_cast<MySelectedView *>(editor->currentPicker());
        QVERIFY(picker);
        QCOMPARE(picker->title(), QStringLiteral("选择性别"));
        QCOMPARE(picker->selectedIndex(), 1); // 女
        picker->selectItem(0);
        QCOMPARE(editor->texts().value("sex").toString(), QStringLiteral("男"));
        QCOMPARE(editor->resumeDic().value("sex").toInt(), 1);
    }
};


// QTEST_MAIN supplies main: it creates the application object and runs the private slots in order,
// with init and cleanup around each test function.
QTEST_MAIN(tst_Resume)
#include "tst_Resume.moc"
