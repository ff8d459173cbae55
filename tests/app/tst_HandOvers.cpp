// Every hand-over between two screens, with the app's real screens on both sides as main() puts
// them in the storyboard: each row opens a screen the way a student does (a list row, a detail's
// button, a link, a push, a map callout, a flow's next step, a sign-up's action, a task's road),
// then checks that the opened screen holds what it was handed, as the properties it declares, and
// sends it in its first request.
#include "../discovery/JobListFixtures.h"
#include "AppContext.h"
#include "AppScreens.h"
#include "AppFixture.h"
#include "HomeViewController.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/NavigationController.h"
#include "base/ResumeEditorScreen.h"
#include "base/ResumePickerScreens.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "complain/ComplainJobViewController.h"
#include "detail/JobDetailViewController.h"
#include "dotask/DoTaskViewController.h"
#include "feedback/AboutViewController.h"
#include "launch/LaunchSequence.h"
#include "location/ScriptedLocationProvider.h"
#include "map/JobAnnotationView.h"
#include "map/JobPointAnnotation.h"
#include "map/MapPlace.h"
#include "map/MapView.h"
#include "map/NearByJobsViewController.h"
#include "map/RouteSearch.h"
#include "myjob/MyJobViewController.h"
#include "mysignup/MyBaoSongDetailViewController.h"
#include "ptdetail/MyJobPTDetailViewController.h"
#include "quickearn/MyTaskDetailViewController.h"
#include "quickearn/MyTaskViewController.h"
#include "quickearn/QuickEarnViewController.h"
#include "register/NewPassStepViewController.h"
#include "register/SmsPhoneStepViewController.h"
#include "register/SmsCodeStepViewController.h"
#include "resume/MyResumeViewController.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtTest>
#include <functional>

using namespace kelo;
using namespace kelo::test;

namespace {

using Params = QList<QPair<QString, QString>>;

// One hand-over: how the student opens the screen, what it must hold, and the request that must
// carry it (no path: the screen asks nothing of the server with it).
struct HandOver {
    // The row's label: handOver_data uses it as the QTest row name, and
    // aScreenOfAnotherClassIsNoSilentSkip finds a row by comparing its opener column with this
    // string, so the two must match exactly.
    QString name;
    // Drives the app until the screen is opened. The elaborated `class HandOverFixture` declares
    // the fixture here, before its definition below.
    std::function<void(class HandOverFixture &)> open;
    // Compared with metaObject()->className(), which includes the namespace, so entries read
    // "kelo::…".
    QByteArray screenClass;
    // Property name to expected value. Each is read through the screen's meta-object and compared
    // as a QVariant. An empty map checks the class alone.
    QVariantMap values;
    // An empty path skips the request check: handOver returns after `then` and `sentElsewhere`.
    QString path;
    // Each pair is compared as a string with the parameter of the first request to `path` made
    // after the opener ran.
    Params params;
    // What the student does on the opened screen before it sends (a form's fields and button).
    std::function<void(ViewController *)> then = {};
    // A first request that goes elsewhere than the server (the map kit's route search).
    std::function<void(class HandOverFixture &)> sentElsewhere = {};
};

// The base fixture supplies nav, server and app. This class adds fake location and route services,
// which init installs, and helpers that open a screen over a plain root.
class HandOverFixture : public ListAppFixture {
  public:
    // Registered as the kelo::LocationProvider service in init, where it is set to auto-answer one
    // coordinate. cleanup clears its sources.
    ScriptedLocationProvider location;
    // Records every route search that screens start; searchesTransitToTheJob reads them, and
    // cleanup clears them.
    LocalRouteSearchProvider routes;
    // Built from the fixture's app only by the push-link row; cleanup resets it before the base
    // cleanup runs.
    std::unique_ptr<LaunchSequence> launch;

    // Shows a bare ModelViewController as the stack's root. Link rows call dealWithUrl on it, so
    // the link is handled from a screen that is already on the stack.
    ModelViewController *showRoot()
    {
        auto *root = new ModelViewController;
        showStack(root);
        return root;
    }
    // Pushes `screen` over a plain root.
    template <class Screen> Screen *push(Screen *screen)
    {
        // The plain root goes underneath, so `screen` is the second entry on nav's stack.
        showRoot();
        nav->pushViewController(screen, false);
        return screen;
    }
    // Creates the screen from the storyboard by identifier and pushes it from the current top.
    // Both configure and the result are cast to Screen, so a different class registered under that
    // identifier yields null, and each caller checks for that.
    template <class Screen>
    Screen *pushIdentifier(const QString &identifier, const std::function<void(Screen *)> &configure)
    {
        showRoot();
        ViewController *screen = nav->topViewController()->pushStoryboardScreen(
            identifier, QString(), [configure](ViewController *c) { configure(qobject_cast<Screen *>(c)); },
            false);
        return qobject_cast<Screen *>(screen);
    }
    static bool waitLoaded(QObject *screen)
    {
        // True once the screen's `loaded` property reads true, and false after kReplyWithinMs. A
        // screen without that property reads an invalid QVariant, which is false, so it always
        // times out.
        return QTest::qWaitFor([screen] { return screen->property("loaded").toBool(); }, kelo::test::kReplyWithinMs);
    }
    static bool waitRows(ListPaging *paging)
    {
        // Openers select a row only after this returns true. A page that never arrives therefore
        // leaves the screen unopened, and handOver's class wait then fails.
        return QTest::qWaitFor([paging] { return paging->count() > 0; }, kelo::test::kReplyWithinMs);
    }
};

// Reads a canned server reply relative to serverFixturesDir(). A file that can't be opened, or
// that holds invalid JSON, yields an empty object.
QJsonObject fixture(const QString &relative)
{
    QFile file(serverFixturesDir() + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Builds the endLocation expected by both route rows. Its coordinate, 31.846312/117.247855, is
// also the destination that searchesTransitToTheJob requires.
MapPlace place(double lat, double lon, const QString &address)
{
    MapPlace p;
    p.pt = QGeoCoordinate(lat, lon);
    p.address = address;
    return p;
}

// The job's address, expected in endLocation by both route rows.
const QString kJobAddress = QStringLiteral("合肥市蜀山区长江西路189号B1层");

// The route screen's first search: by transit, to the job's place.
void searchesTransitToTheJob(HandOverFixture &f)
{
    // Walks the recorded searches in order, skipping any whose QPointer has gone null or that made
    // no call. It returns the first call of the first remaining search, and is re-evaluated on
    // every QTRY poll.
    const auto firstCall = [&f]() -> std::optional<LocalRouteSearch::Call> {
        for (const QPointer<LocalRouteSearch> &search : f.routes.searches)
            if (search && !search->calls.isEmpty())
                return search->calls.constFirst();
        return std::nullopt;
    };
    // Polls until some search has made a call, so the comparisons below never dereference an empty
    // optional.
    QTRY_VERIFY(firstCall());
    // Both sides are cast to int so QCOMPARE compares plain numbers and can print them if they
    // differ.
    QCOMPARE(int(firstCall()->mode), int(RouteMode::Transit));
    QCOMPARE(firstCall()->to, QGeoCoordinate(31.846312, 117.247855));
}

// Rebuilt on each call. handOver_data stores only a row's index, and handOver and the
// no-silent-skip test rebuild the list to fetch the row, so no std::function ever goes into the
// QTest data table.
QList<HandOver> handOvers()
{
    QList<HandOver> rows;
    // ---- list rows and detail buttons
    rows.append({"home list row",
                 [](HandOverFixture &f) {
                     // Selects index 0 only once the home list has rows. The expected jobId 1001
                     // is that first row's job.
                     auto *home = f.push(new HomeViewController);
                     if (HandOverFixture::waitRows(home->paging()))
                         home->didSelectRowAtIndex(0);
                 },
                 "kelo::JobDetailViewController",
                 {{"jobId", 1001}},
                 "job/detail",
                 {{"jobId", "1001"}}});
    // Waits for `loaded` so the employer's id from job/detail's reply is present when section 1,
    // row 4 is selected. It expects corpId 501 both as a property and in corp/item.
    rows.append({"job detail's employer row",
                 [](HandOverFixture &f) {
                     auto *detail = f.pushIdentifier<JobDetailViewController>(
                         "JobDetailViewController", [](JobDetailViewController *d) { d->setJobId(1001); });
                     if (detail && HandOverFixture::waitLoaded(detail))
                         detail->didSelectRow(1, 4);
                 },
                 "kelo::CorpDetailViewController",
                 {{"corpId", 501}},
                 "corp/item",
                 {{"corpId", "501"}}});
    // This screen sends nothing to the server, so path and params stay empty and `then` is
    // skipped. The check is the route search, which must be by transit, matching planType 2.
    rows.append(
        {"job detail's route button",
         [](HandOverFixture &f) {
             auto *detail = f.pushIdentifier<JobDetailViewController>(
                 "JobDetailViewController", [](JobDetailViewController *d) { d->setJobId(1001); });
             if (detail && HandOverFixture::waitLoaded(detail))
                 detail->routePlanAction();
         },
         "kelo::JobRoutePlanViewController",
         {{"endLocation", QVariant::fromValue(place(31.846312, 117.247855, kJobAddress))}, {"planType", 2}},
         QString(),
         {},
         {},
         searchesTransitToTheJob});
    // ---- links of the link router, and a push's link
    rows.append({"link to a job",
                 [](HandOverFixture &f) { f.showRoot()->dealWithUrl("kelo://jobdetail=1003"); },
                 "kelo::JobDetailViewController",
                 {{"jobId", 1003}},
                 "job/detail",
                 {{"jobId", "1003"}}});
    rows.append({"link to an express job",
                 [](HandOverFixture &f) { f.showRoot()->dealWithUrl("kelo://expressjobdetail=2001"); },
                 "kelo::BaoSongDetailViewController",
                 {{"jobId", 2001}},
                 "express/job/detail",
                 {{"jobId", "2001"}}});
    rows.append({"link to an employer",
                 [](HandOverFixture &f) { f.showRoot()->dealWithUrl("kelo://corpdetail=501"); },
                 "kelo::CorpDetailViewController",
                 {{"corpId", 501}},
                 "corp/item",
                 {{"corpId", "501"}}});
    // The link's 7 is held as jobTypeId but sent under the parameter name jobTypes. searchType 1
    // goes with type links.
    rows.append({"link to a job type",
                 [](HandOverFixture &f) { f.showRoot()->dealWithUrl("kelo://typejoblist=7"); },
                 "kelo::SearchJobsViewController",
                 {{"jobTypeId", 7}, {"searchType", 1}},
                 "job/search/all",
                 {{"jobTypes", "7"}}});
    // The pair in the link is read as longitude first: 117.28 becomes lon and 31.73 becomes lat.
    rows.append({"link to a hotspot",
                 [](HandOverFixture &f) { f.showRoot()->dealWithUrl("kelo://hotspotjoblist=117.28,31.73"); },
                 "kelo::SearchJobsViewController",
                 {{"lon", 117.28}, {"lat", 31.73}, {"searchType", 0}},
                 "job/search/nearby",
                 {{"lon", "117.28"}, {"lat", "31.73"}}});
    // Replaces the window's root with a bare screen and lets a LaunchSequence handle the link.
    // handOver's topScreen then finds the detail on the selected tab's stack inside the root
    // frame.
    rows.append({"push link to a job",
                 [](HandOverFixture &f) {
                     f.app->window()->setRootViewController(new ModelViewController); // the launch screen
                     f.launch = std::make_unique<LaunchSequence>(f.app.get());
                     f.launch->dealWithUrl("kelo://jobdetail=1005");
                 },
                 "kelo::JobDetailViewController",
                 {{"jobId", 1005}},
                 "job/detail",
                 {{"jobId", "1005"}}});
    // An https link opens the web screen with the link as its url and sends no server request.
    rows.append({"link to a web page",
                 [](HandOverFixture &f) { f.showRoot()->dealWithUrl("https://www.kelo.cn/activity/1.html"); },
                 "kelo::ModelWebViewController",
                 {{"url", QUrl("https://www.kelo.cn/activity/1.html")}},
                 QString(),
                 {}});
    // Row 0 of section 0 on the about screen hands over AboutViewController::aboutPageUrl().
    rows.append({"about's page row",
                 [](HandOverFixture &f) { f.push(new AboutViewController)->didSelectRow(0, 0); },
                 "kelo::ModelWebViewController",
                 {{"url", AboutViewController::aboutPageUrl()}},
                 QString(),
                 {}});
    // The search button opens the search screen with searchType 2 and sends nothing, unlike the
    // type and hotspot links.
    rows.append({"home search button",
                 [](HandOverFixture &f) { f.push(new HomeViewController)->searchAction(); },
                 "kelo::SearchJobsViewController",
                 {{"searchType", 2}},
                 QString(),
                 {}});
    // ---- map callouts
    const auto openMap = [](HandOverFixture &f) -> JobAnnotationView * {
        // Polls for up to 5 seconds for the annotation whose info.id is 1001. It returns that
        // annotation's view as a JobAnnotationView, or null if the annotation never appears or the
        // view is of another class.
        auto *map = f.push(new NearByJobsViewController);
        JobPointAnnotation *job = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                for (MapAnnotation *a : map->mapView()->annotations())
                    if (auto *j = qobject_cast<JobPointAnnotation *>(a); j && j->info.id == 1001)
                        job = j;
                return job != nullptr;
            },
            5000);
        return shown ? qobject_cast<JobAnnotationView *>(map->mapView()->viewForAnnotation(job)) : nullptr;
    };
    // The callout's job button must hand over the same jobId as the home list row.
    rows.append({"map callout's job",
                 [openMap](HandOverFixture &f) {
                     if (JobAnnotationView *view = openMap(f))
                         view->jumpToJobDetail();
                 },
                 "kelo::JobDetailViewController",
                 {{"jobId", 1001}},
                 "job/detail",
                 {{"jobId", "1001"}}});
    // The callout's route button must yield the same endLocation and transit search as the
    // detail's route button.
    rows.append(
        {"map callout's route",
         [openMap](HandOverFixture &f) {
             if (JobAnnotationView *view = openMap(f))
                 view->routePlanAction();
         },
         "kelo::JobRoutePlanViewController",
         {{"endLocation", QVariant::fromValue(place(31.846312, 117.247855, kJobAddress))}, {"planType", 2}},
         QString(),
         {},
         {},
         searchesTransitToTheJob});
    // ---- registration and password reset: step 1 hands the phone on, step 2 the phone and the
    // checked code
    const auto step1 = [](const QString &identifier) {
        return [identifier](HandOverFixture &f) {
            auto *phone = f.pushIdentifier<SmsPhoneStepViewController>(identifier, [](SmsPhoneStepViewController *) {});
            if (!phone)
                return;
            phone->phoneEdited("13912345678");
            phone->nextStepAction();
        };
    };
    // Runs on the step-2 screen: it enters the code and presses next, which sends check/captcha.
    // The phone-step rows use it as `then`, and step2 reuses it to move past step 2.
    const auto checkCode = [](ViewController *screen) {
        auto *code = qobject_cast<SmsCodeStepViewController *>(screen);
        code->codeEdited("482913");
        code->nextStepAction();
    };
    // The phone typed on step 1 must arrive as step 2's phone and, with the code, in
    // check/captcha.
    rows.append({"registration's phone step",
                 step1("RegisterStep1ViewController"),
                 "kelo::RegisterStep2ViewController",
                 {{"phone", "13912345678"}},
                 "check/captcha",
                 {{"phone", "13912345678"}, {"captcha", "482913"}},
                 checkCode});
    rows.append({"password reset's phone step",
                 step1("ForgetPassStep1ViewController"),
                 "kelo::ForgetPassStep2ViewController",
                 {{"phone", "13912345678"}},
                 "check/captcha",
                 {{"phone", "13912345678"}, {"captcha", "482913"}},
                 checkCode});
    // Opens step 2 already holding the phone and checks the code. It then waits up to 5 seconds
    // for nav's top to change, which happens only after check/captcha lets the flow go on to step
    // 3.
    const auto step2 = [checkCode](const QString &identifier) {
        return [identifier, checkCode](HandOverFixture &f) {
            auto *code = f.pushIdentifier<SmsCodeStepViewController>(
                identifier, [](SmsCodeStepViewController *s) { s->setPhone("13912345678"); });
            if (!code)
                return;
            checkCode(code);
            QVERIFY2(QTest::qWaitFor([&f, code] { return f.nav->topViewController() != code; }, 5000),
                     "the code step never led on");
        };
    };
    // Fills both password fields with the same value and calls nextAction through the meta-object,
    // so nextAction must be invokable by that name. It sends regist or update/loginpassword2.
    const auto newPass = [](ViewController *screen) {
        auto *step3 = qobject_cast<NewPassStepViewController *>(screen);
        step3->passEdited("secret1");
        step3->rePassEdited("secret1");
        QMetaObject::invokeMethod(step3, "nextAction");
    };
    // Step 3 must hold the phone and the checked code, and send both in regist.
    rows.append({"registration's code step",
                 step2("RegisterStep2ViewController"),
                 "kelo::RegisterStep3ViewController",
                 {{"phone", "13912345678"}, {"captcha", "482913"}},
                 "regist",
                 {{"phone", "13912345678"}, {"captcha", "482913"}},
                 newPass});
    // Same as registration, except the reset flow's step 3 sends update/loginpassword2.
    rows.append({"password reset's code step",
                 step2("ForgetPassStep2ViewController"),
                 "kelo::ForgetPassStep3ViewController",
                 {{"phone", "13912345678"}, {"captcha", "482913"}},
                 "update/loginpassword2",
                 {{"phone", "13912345678"}, {"captcha", "482913"}},
                 newPass});
    // ---- sign-ups
    const auto signUpRow = [](int index) {
        return [index](HandOverFixture &f) {
            logIn(10086);
            auto *list = f.push(new MyJobViewController);
            if (HandOverFixture::waitRows(list->paging()))
                list->didSelectRowAtIndex(index);
        };
    };
    rows.append({"part-time sign-up row",
                 signUpRow(0),
                 "kelo::MyJobPTDetailViewController",
                 {{"regiId", 90001}, {"status", 2}, {"jobId", 1001}},
                 "job/regi/detail/type",
                 {{"regiId", "90001"}, {"jobId", "1001"}, {"type", "1"}}});
    rows.append({"express sign-up row",
                 signUpRow(1),
                 "kelo::MyBaoSongDetailViewController",
                 {{"regiId", 90002}, {"jobId", 2001}},
                 "job/regi/detail/type",
                 {{"regiId", "90002"}, {"jobId", "2001"}, {"type", "2"}}});
    // Opens the part-time sign-up's detail with regiId, status and jobId set. It returns the
    // detail only once `loaded` is true, else null.
    const auto ptDetail = [](HandOverFixture &f) {
        logIn(10086);
        auto *detail = f.pushIdentifier<MyJobPTDetailViewController>("MyJobPTDetailViewController",
                                                                     [](MyJobPTDetailViewController *d) {
                                                                         d->setRegiId(90001);
                                                                         d->setStatus(2);
                                                                         d->setJobId(1001);
                                                                     });
        return detail && HandOverFixture::waitLoaded(detail) ? detail : nullptr;
    };
    // Section 1, row 4 leads to the employer, as on the job detail, expecting corpId 501.
    rows.append({"sign-up's employer row",
                 [ptDetail](HandOverFixture &f) {
                     if (MyJobPTDetailViewController *d = ptDetail(f))
                         d->didSelectRow(1, 4);
                 },
                 "kelo::CorpDetailViewController",
                 {{"corpId", 501}},
                 "corp/item",
                 {{"corpId", "501"}}});
    // The complaint screen sends nothing until submitted. `then` picks reason row (0, 1), types
    // the text and submits, and the request carries the regiId under the name id.
    rows.append({"sign-up's complaint",
                 [ptDetail](HandOverFixture &f) {
                     if (MyJobPTDetailViewController *d = ptDetail(f))
                         d->informAction();
                 },
                 "kelo::ComplainJobViewController",
                 {{"regiId", 90001}},
                 "job/regi/insert/complaint",
                 {{"id", "90001"}},
                 [](ViewController *screen) {
                     auto *complain = qobject_cast<ComplainJobViewController *>(screen);
                     complain->didSelectRow(0, 1);
                     complain->textViewDidChange(QStringLiteral("收押金"));
                     complain->complainAction();
                 }});
    // Serves the express sign-up's canned reply with isLeader and status set to 1, so the detail's
    // bottom button leads to roll call. The roll call's request must also carry the logged-in
    // student's id as stuId.
    rows.append({"squad leader's roll call",
                 [](HandOverFixture &f) {
                     logIn(10086);
                     // The express variant of the sign-up reply; an unreadable file gives an empty
                     // data object.
                     QJsonObject express = fixture("job/regi/detail/type@type=2.json");
                     QJsonObject data = express.value("data").toObject();
                     data.insert("isLeader", 1);
                     data.insert("status", 1);
                     f.server->setReplyData("job/regi/detail/type", data);
                     auto *detail = f.pushIdentifier<MyBaoSongDetailViewController>(
                         "MyBaoSongDetailViewController", [](MyBaoSongDetailViewController *d) {
                             d->setRegiId(90002);
                             d->setJobId(2001);
                         });
                     if (detail && HandOverFixture::waitLoaded(detail))
                         detail->bottomBtnAction();
                 },
                 "kelo::LeaderRollCallViewController",
                 {{"jobId", 2001}},
                 "express/job/regi/namelist",
                 {{"jobId", "2001"}, {"stuId", "10086"}}});
    // ---- résumé pickers
    rows.append({"résumé's city row",
                 [](HandOverFixture &f) {
                     logIn(10086);
                     auto *editor = f.pushIdentifier<MyResumeViewController>(resumeEditorIdentifier(),
                                                                             [](MyResumeViewController *) {});
                     if (editor && QTest::qWaitFor([editor] { return editor->isResumeLoaded(); }, kelo::test::kReplyWithinMs))
                         editor->didSelectRow(2, 0);
                 },
                 "kelo::SelectCityViewController",
                 {{"isResume", true}},
                 QString(),
                 {}});
    // Row (2, 1) opens the school picker, handed cityId 126.
    rows.append({"résumé's school row",
                 [](HandOverFixture &f) {
                     logIn(10086);
                     auto *editor = f.pushIdentifier<MyResumeViewController>(resumeEditorIdentifier(),
                                                                             [](MyResumeViewController *) {});
                     if (editor && QTest::qWaitFor([editor] { return editor->isResumeLoaded(); }, kelo::test::kReplyWithinMs))
                         editor->didSelectRow(2, 1);
                 },
                 "kelo::SelectSchoolViewController",
                 {{"cityId", 126}},
                 QString(),
                 {}});
    // "去完善" of a sign-up without a complete résumé: the editor takes the step to run after its
    // save, which signs up again.
    rows.append({"job detail's 去完善",
                 [](HandOverFixture &f) {
                     // Logs in with a second argument of 0, then waits for the job detail's
                     // `loaded` before pressing sign-up.
                     logIn(10086, 0);
                     auto *detail = f.pushIdentifier<JobDetailViewController>(
                         "JobDetailViewController", [](JobDetailViewController *d) { d->setJobId(1001); });
                     if (!detail || !HandOverFixture::waitLoaded(detail))
                         return;
                     // Sign-up first shows an alert; button 1 leads to the résumé editor. If no
                     // alert is shown, no click happens and the class wait fails.
                     detail->reportJobAction();
                     if (AlertView *alert = f.app->window()->currentAlert())
                         alert->clickButtonAtIndex(1);
                 },
                 "kelo::MyResumeViewController",
                 {},
                 "job/regi/insert",
                 {{"jobId", "1001"}},
                 [](ViewController *screen) {
                     auto *editor = qobject_cast<MyResumeViewController *>(screen);
                     if (QTest::qWaitFor([editor] { return editor->isResumeLoaded(); }, kelo::test::kReplyWithinMs))
                         editor->saveAction();
                 }});
    // ---- task roads
    rows.append({"task list row",
                 [](HandOverFixture &f) {
                     // Row 1 of the task list is task 302, handed regiStatus -1.
                     auto *list = f.push(new QuickEarnViewController);
                     if (HandOverFixture::waitRows(list->paging()))
                         list->didSelectRowAtIndex(1);
                 },
                 "kelo::MyTaskDetailViewController",
                 {{"taskId", 302}, {"regiStatus", -1}},
                 "microjob/detail",
                 {{"id", "302"}}});
    // The same task 302 reached from My tasks is handed regiStatus 4, so the detail gets its
    // status from the list it came from.
    rows.append({"My tasks row",
                 [](HandOverFixture &f) {
                     logIn(10086);
                     auto *mine = f.push(new MyTaskViewController);
                     if (HandOverFixture::waitRows(mine->paging()))
                         mine->didSelectRowAtIndex(1);
                 },
                 "kelo::MyTaskDetailViewController",
                 {{"taskId", 302}, {"regiStatus", 4}},
                 "microjob/detail",
                 {{"id", "302"}}});
    // Built directly and configured before the push, unlike storyboard screens. Once loaded, its
    // button opens the submission with the task's name and reward, whose first request sends the
    // task id under the name jobId.
    rows.append({"task detail's button",
                 [](HandOverFixture &f) {
                     logIn(10086);
                     auto *detail = new MyTaskDetailViewController;
                     detail->setTaskId(301);
                     detail->setRegiStatus(1); // under review: "查看"
                     f.push(detail);
                     if (HandOverFixture::waitLoaded(detail))
                         detail->actionBtnAction();
                 },
                 "kelo::DoTaskViewController",
                 {{"taskId", 301}, {"name", QStringLiteral("下载支付宝并完成注册")}, {"postMoney", 5.0}},
                 "microjob/regi/detail",
                 {{"jobId", "301"}}});
    return rows;
}

} // namespace

// One fixture serves every test function. init and cleanup bracket each function and each data
// row.
class tst_HandOvers : public QObject {
    Q_OBJECT
    HandOverFixture f;

  private slots:
    // Also called at the end of aScreenOfAnotherClassIsNoSilentSkip to put the real screens back.
    void initTestCase()
    {
        // The storyboard as main() fills it.
        registerAppScreens(Storyboard::main());
    }

    // The callback given to the base init installs the fakes as app services. The location answers
    // every request with one coordinate, so map and nearby screens get a fix.
    void init()
    {
        f.init([this] {
            f.location.autoAnswer = QGeoCoordinate(31.820587, 117.227239);
            AppContext::setService(QStringLiteral("kelo::LocationProvider"), &f.location);
            AppContext::setService(QStringLiteral("kelo::RouteSearchProvider"), &f.routes);
        });
    }
    // The launch sequence is dropped first, and the fakes' records are cleared after the base
    // cleanup, so no row sees the previous row's searches.
    void cleanup()
    {
        f.launch.reset();
        f.cleanup();
        f.location.sources.clear();
        f.routes.searches.clear();
    }

    // Each row carries only its index into handOvers(), named after the row.
    void handOver_data()
    {
        QTest::addColumn<int>("row");
        const QList<HandOver> rows = handOvers();
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(qPrintable(rows.at(i).name)) << i;
    }
    // Counts requests to the path before the opener runs. The request checked is the one at index
    // `before`, so only requests this row causes are considered.
    void handOver()
    {
        QFETCH(int, row);
        const HandOver c = handOvers().at(row);
        const int before = c.path.isEmpty() ? 0 : f.server->requestCount(c.path);
        Window *window = f.app->window();
        // Returns the top of the window's navigation stack, or null when the window's root is not
        // a navigation controller.
        const auto topScreen = [window]() -> ViewController * {
            auto *outer = qobject_cast<NavigationController *>(window->rootViewController());
            if (!outer)
                return nullptr;
            // A push opens the root frame: the screen is on the selected tab's stack.
            if (auto *root = qobject_cast<RootViewController *>(outer->topViewController())) {
                NavigationController *tab = root->contentViewController()->selectedViewController();
                return tab ? tab->topViewController() : nullptr;
            }
            return outer->topViewController();
        };
        c.open(f);
        QPointer<ViewController> screen;
        // Polls up to 5 seconds until the top screen has the expected class. The QPointer turns a
        // screen deleted meanwhile into null rather than a dangling pointer.
        QTRY_VERIFY_WITH_TIMEOUT((screen = topScreen()) && screen->metaObject()->className() == c.screenClass,
                                 5000);

        // The screen holds each value as the property it declares.
        const QMetaObject *meta = screen->metaObject();
        // Looks each name up as a declared property. A dynamic property would not be found, so a
        // value only set with setProperty fails here.
        for (auto it = c.values.constBegin(); it != c.values.constEnd(); ++it) {
            const int index = meta->indexOfProperty(it.key().toLatin1().constData());
            QVERIFY2(index >= 0,
                     qPrintable(QStringLiteral("%1 declares no %2").arg(meta->className(), it.key())));
            QCOMPARE(meta->property(index).read(screen), it.value());
        }
        // Runs after the property checks. For rows whose request follows a user action, the
        // request is sent only here.
        if (c.then)
            c.then(screen);
        // For rows whose first request goes to the route search, not the server.
        if (c.sentElsewhere)
            c.sentElsewhere(f);
        if (c.path.isEmpty())
            return;
        // ... and sends it in its first request.
        QTRY_VERIFY_WITH_TIMEOUT(f.server->requestCount(c.path) > before, kelo::test::kReplyWithinMs);
        // at(before) is the first request to this path since the opener ran, not a leftover from
        // an earlier screen.
        const fake::RecordedRequest sent = f.server->requestsTo(c.path).at(before);
        for (const auto &[name, value] : c.params)
            QCOMPARE(sent.param(name), value);
    }

    // An opener whose identifier makes a screen of another class says so, instead of leaving that
    // screen silently without what it was to be handed.
    void aScreenOfAnotherClassIsNoSilentSkip_data()
    {
        // The opener is a row name of handOvers(). The identifier is re-registered as a plain
        // screen, and `value` is the hand-over name that the first critical message must contain.
        QTest::addColumn<QString>("opener"); // a row of the table above
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("résumé's city row") << "résumé's city row" << cityPickerIdentifier() << QByteArray("isResume");
        QTest::newRow("résumé's school row") << "résumé's school row" << schoolPickerIdentifier() << QByteArray("cityId");
        QTest::newRow("registration's phone step")
            << "registration's phone step" << "RegisterStep2ViewController" << QByteArray("phone");
        QTest::newRow("job detail's 去完善")
            << "job detail's 去完善" << resumeEditorIdentifier() << QByteArray("updateResumeSuccessBack");
    }
    void aScreenOfAnotherClassIsNoSilentSkip()
    {
        QFETCH(QString, opener);
        QFETCH(QString, identifier);
        QFETCH(QByteArray, value);
        const QList<HandOver> rows = handOvers();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const HandOver &h) { return h.name == opener; });
        QVERIFY(row != rows.end());
        // Registers a plain ModelViewController under the identifier, so the opener's hand-over
        // reaches a screen that declares none of the expected properties.
        Storyboard::main().registerScreen<ModelViewController>(identifier, QUrl());
        CriticalMessages criticals;
        row->open(f);
        // Waits up to 5 seconds for a plain screen above the root and the opener: depth above 2
        // rules out the plain root itself.
        const bool opened = QTest::qWaitFor(
            [this] { return f.nav && qstrcmp(f.nav->topViewController()->metaObject()->className(), "kelo::ModelViewController") == 0
                            && f.nav->depth() > 2; },
            5000);
        // The real registrations are restored before the checks. A failing QVERIFY returns from
        // the function, and the plain screen would otherwise remain registered for later tests.
        initTestCase(); // the real screens again
        QVERIFY(opened);
        // Passes only if a critical message was logged and its first line names the value the
        // screen could not take.
        QVERIFY2(!criticals.messages().isEmpty() && criticals.messages().constFirst().contains(value),
                 qPrintable(criticals.messages().join('\n')));
    }

    // A hand-over of a name the screen does not declare fails the test that makes it: the check
    // below counts as the expected failure only when the hand-over has already failed the test
    // (otherwise the check passes unexpectedly, which fails).
    void anUndeclaredHandOverFailsTheTest()
    {
        // Made without a parent, so it is deleted at the end by hand.
        auto *submission = new DoTaskViewController;
        QEXPECT_FAIL("", "the submission declares no jobId", Continue);
        // DoTaskViewController declares taskId but not jobId.
        submission->handOver("jobId", 7);
        QVERIFY(true);
        delete submission;
    }

    // A screen handed a value it does not declare says so, and keeps nothing of it.
    void anUndeclaredValueIsRefused()
    {
        // Made without a parent and deleted at the end.
        auto *submission = new DoTaskViewController;
        CriticalMessages criticals;
        // A declared name with a value of its type is accepted.
        QVERIFY(submission->handOver("taskId", 7));
        // An undeclared name is refused.
        QVERIFY(!submission->handOver("jobId", 7));
        // A declared name with a value of another type (a QUrl for taskId) is refused too.
        QVERIFY(!submission->handOver("taskId", QUrl(QStringLiteral("https://kelo.cn/"))));
        // Exactly two messages, one per refusal; the accepted hand-over logs none.
        QCOMPARE(criticals.messages().size(), 2);
        QVERIFY(criticals.messages().constFirst().contains("jobId"));
        // Still 7, so the refused QUrl did not overwrite the accepted value.
        QCOMPARE(submission->taskId, 7);
        // No dynamic properties, so the refused jobId was not stored on the object under its name.
        QVERIFY(submission->dynamicPropertyNames().isEmpty());
        delete submission;
    }
};

// Builds the test's main(). The moc include below provides the meta-object for the Q_OBJECT class
// defined in this .cpp.
QTEST_MAIN(tst_HandOvers)
#include "tst_HandOvers.moc"
