// The withdrawal account, the withdrawal and the wallet against the fake server, without a window.
#include "AccountScreens.h"
#include "AppContext.h"
#include "AppFixture.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "login/LoginViewController.h"
#include "paging/ListPaging.h"
#include "records/ZRExpenseResponse.h"
#include "records/ZRIncomeResponse.h"
#include "store/ProjectUtilStore.h"
#include "wallet/AccoutBalanceViewController.h"
#include "wallet/ApplyWithdrawViewController.h"
#include "wallet/BalanceBillCell.h"
#include "wallet/SetWithdrawAccountViewController.h"
#include "wallet/WithdrawAmount.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace kelo;

namespace {
// These endpoint paths key every fault, handler, reply override and request count below, so a test
// only sees traffic sent to exactly these strings.
const QString kBankDetail = QStringLiteral("/v1/api/stu/bank/detail");
const QString kBankSave = QStringLiteral("/v1/api/stu/bank/save");
const QString kWithdraw = QStringLiteral("/v1/api/stu/account/withdraw");
const QString kBalance = QStringLiteral("/v1/api/stu/account/balance");
const QString kIncome = QStringLiteral("/v1/api/stu/income/list");
const QString kExpense = QStringLiteral("/v1/api/stu/account/withdraw/list");
const QString kLogin = QStringLiteral("/v1/api/stu/login");

// Takes the shared test student and replaces only isBank. init saves student(1), so every test
// starts with a withdrawal account; tests that need the no-account path save student(0)
// afterwards.
ZRLoginData student(int isBank)
{
    ZRLoginData login = test::accountStudent();
    login.stu.isBank = isBank;
    return login;
}

// Wraps data in a success envelope with code 200 and an empty codeInfo. incomePage uses it, and so
// does the empty expense reply in emptyTabAndLostSession.
QJsonObject envelope(const QJsonValue &data)
{
    return {{"code", 200}, {"codeInfo", ""}, {"data", data}};
}

// A page of income entries named "<tag>-<n>".
QJsonObject incomePage(int total, int first, int count, const QString &tag = QStringLiteral("in"))
{
    // Builds count entries with ids first to first+count-1. For example, incomePage(30, 10, 10)
    // lists ids 10 to 19, named "in-10" to "in-19", and reports a count of 30.
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"creatTime", 1718712720}, {"amount", 12.5}, {"id", first + i}, {"status", 1},
                                {"memo", "工资"}, {"userName", QStringLiteral("%1-%2").arg(tag).arg(first + i)}});
    // count carries the given total, not the list length, so paging_data can answer with a total
    // above or below the rows actually sent.
    return envelope(QJsonObject{{"count", total}, {"list", list}});
}
} // namespace

// Each test slot gets a fresh fixture state through init and cleanup, and the slots share the
// storyboard registration done once in initTestCase.
class tst_Wallet : public QObject {
    Q_OBJECT

    test::AppFixture f;

    // Pushes the wallet screen through the fixture by its storyboard name and expected title,
    // returning the typed controller.
    AccoutBalanceViewController *openWallet()
    {
        return f.open<AccoutBalanceViewController>(QStringLiteral("AccoutBalanceViewController"), QStringLiteral("账户余额"));
    }

    // Reads the infoText of each row in model order. tabSwitchDropsTheOtherTabsReplies checks the
    // first name to tell which reply filled the list.
    static QStringList names(const ListPaging *paging)
    {
        QStringList list;
        for (int i = 0; i < paging->count(); ++i)
            list << paging->model()->formAt(i).toMap().value(QStringLiteral("infoText")).toString();
        return list;
    }

    // Logs in on the login screen on top of the stack.
    void logInOnTop()
    {
        // Enters credentials on the topmost login screen, then waits until a login is stored,
        // bounded by kReplyWithinMs.
        f.logInThrough(f.top<LoginViewController>());
        QTRY_VERIFY_WITH_TIMEOUT(ProjectUtil::isLoggedIn(), test::kReplyWithinMs);
    }

  private slots:
    // Runs once before all tests, so f.open can build the account screens by class name from the
    // main storyboard.
    void initTestCase() { registerAccountScreens(Storyboard::main()); }

    // Runs before each test. Because the student with isBank 1 is saved after f.init, a test that
    // wants a different student must save it inside the test body.
    void init()
    {
        f.init();
        ProjectUtil::saveLoginInfoWith(student(1));
    }

    // Undoes the fixture state after each test so screens, faults and stored login do not leak
    // into the next test.
    void cleanup() { f.cleanup(); }

    // ---- withdrawal account

    void accountRowsOnlyAfterASuccessAndOverlays_data()
    {
        // code is the reply code of the failed bank detail request; text and button are what the
        // overlay must then show.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        // A 500 gives the generic failure text with a reload button. A 302 is handled as a lost
        // session, with the relogin title on the button.
        QTest::newRow("other failure") << 500 << MyLoadingView::failedText() << MyLoadingView::reloadText();
        QTest::newRow("lost session") << 302 << ListPaging::sessionLostText() << ListPaging::reloginTitle();
    }

    void accountRowsOnlyAfterASuccessAndOverlays()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, button);
        // once() fails only the first bank detail request, so the request made after the reload
        // gets the normal reply with four rows.
        f.server->setFault(kBankDetail, fake::Fault::envelope(code, QStringLiteral("x")).once());
        auto *account = f.open<SetWithdrawAccountViewController>(QStringLiteral("SetWithdrawAccountViewController"),
                                                               QStringLiteral("设置提现账户"));
        QVERIFY(account);
        // This is checked right after opening, before the failure reply arrives. The withdrawal
        // screen differs: it shows its overlay at once.
        QVERIFY(!account->loadingView()->isShown()); // no loading overlay first
        QTRY_VERIFY(account->loadingView()->isShown());
        // A failure leaves the table empty, and the tip stays hidden until a successful load.
        QCOMPARE(account->numberOfRowsInSection(0), 0);
        QCOMPARE(account->loadingView()->loadedText(), text);
        QCOMPARE(account->loadingView()->reloadTitle(), button);
        // Only the lost-session code deletes the stored login; a 500 leaves it in place.
        QCOMPARE(ProjectUtil::isLoggedIn(), code != 302);
        QVERIFY(!account->isTipVisible());

        // For 302 the overlay button pushes the login screen instead of requesting again. After
        // logging in, the account screen comes back on top and loads a second time.
        account->loadingView()->reloadBtnAction();
        if (code == 302) {
            QCOMPARE(f.nav->topViewController()->className(), QStringLiteral("LoginViewController"));
            logInOnTop();
            QTRY_COMPARE(f.nav->topViewController(), account);
        }
        QTRY_COMPARE_WITH_TIMEOUT(account->numberOfRowsInSection(0), 4, test::kReplyWithinMs);
        // Exactly two detail requests in both rows: the failed one and one after the reload.
        // Logging in on the 302 path must not add a third.
        QCOMPARE(f.server->requestCount(kBankDetail), 2);
        QCOMPARE(account->accountText(), QStringLiteral("6214830551892345"));
        QVERIFY(account->isTipVisible());
    }

    void accountSaveTrimsAndSetsIsBank()
    {
        ProjectUtil::saveLoginInfoWith(student(0));
        auto *account = f.open<SetWithdrawAccountViewController>(QStringLiteral("SetWithdrawAccountViewController"),
                                                               QStringLiteral("设置提现账户"));
        QTRY_VERIFY_WITH_TIMEOUT(account->rowsShown(), test::kReplyWithinMs);
        // A typed lone blank is refused; blanks only count as empty.
        QVERIFY(!SetWithdrawAccountViewController::shouldChangeCharacters(QStringLiteral(" ")));
        QVERIFY(SetWithdrawAccountViewController::shouldChangeCharacters(QStringLiteral("6222 0213")));
        // An all-blank account keeps Finish disabled even with a name filled in. Return in the
        // name field then also sends nothing.
        account->accountEdited(QStringLiteral("   "));
        account->nameEdited(QStringLiteral("李晓禾"));
        QVERIFY(!account->isFinishEnabled());
        account->nameFieldReturn();
        // Gives a wrongly sent save time to reach the server before zero requests are asserted.
        QTest::qWait(50);
        QCOMPARE(f.server->requestCount(kBankSave), 0);

        account->accountEdited(QStringLiteral("  6222 0213 9999  "));
        account->nameEdited(QStringLiteral(" 李晓禾 "));
        QVERIFY(account->isFinishEnabled());
        account->finishBtnAction();
        QVERIFY(!account->isFinishEnabled()); // one save at a time
        // The progress text is requested exactly once for the single save.
        QCOMPARE(account->feedback()->progressRequests(), QStringList{QStringLiteral("提交中...")});
        // Depth 1 means the account screen popped itself after the save succeeded.
        QTRY_COMPARE(f.nav->depth(), 1);
        const fake::RecordedRequest sent = f.server->requestsTo(kBankSave).constFirst();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.param(QStringLiteral("banknumber")), QStringLiteral("6222 0213 9999"));
        QCOMPARE(sent.param(QStringLiteral("name")), QStringLiteral("李晓禾"));
        // The stored login is updated in place: isBank becomes 1 while the token stays, so saving
        // does not replace the session.
        QCOMPARE(ProjectUtil::getLoginStuInfo()->isBank, 1);
        QCOMPARE(ProjectUtil::getToken(), QStringLiteral("kept-token"));
        QCOMPARE(f.windowToasts(), QStringList{QStringLiteral("设置成功，赶快来提现吧！")});

        // The server keeps what was saved.
        account = f.open<SetWithdrawAccountViewController>(QStringLiteral("SetWithdrawAccountViewController"),
                                                         QStringLiteral("设置提现账户"));
        QTRY_VERIFY_WITH_TIMEOUT(account->rowsShown(), test::kReplyWithinMs);
        // Reopening loads bank detail again, and the server now answers with the number just
        // saved, inner blanks included.
        QCOMPARE(account->accountText(), QStringLiteral("6222 0213 9999"));
    }

    // ---- withdrawal

    void amountRule_data()
    {
        // typed is fed both to the parser and to the screen; sent is what the request must carry.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // null: the button stays disabled
        // Rejected inputs: empty, zero, letters, negatives, exponent, hex, infinity, three
        // decimals, and a point with no digit on one side. An empty row name is not allowed, so
        // that row is labelled "empty".
        for (const char *refused : {"", "0", "0.00", "abc", "-3", "12abc", "1e3", "0x10", "inf", "12.345", ".5", "5."})
            QTest::newRow(refused[0] ? refused : "empty") << QString::fromLatin1(refused) << QString();
        // In the accepted rows a leading blank is trimmed (" 5" sends "5"), a trailing zero is
        // kept ("12.30"), and one cent is the smallest amount accepted.
        QTest::newRow("0.5") << "0.5" << "0.5";
        QTest::newRow(" 5") << " 5" << "5";
        QTest::newRow("12.30") << "12.30" << "12.30";
        QTest::newRow("0.01") << "0.01" << "0.01";
    }

    void amountRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        // Checks withdrawamount::parse directly first, mapping an empty optional to a null
        // QString. The same input then goes through the screen.
        QCOMPARE(withdrawamount::parse(typed).value_or(QString()), sent.isNull() ? QString() : sent);
        auto *withdraw = f.open<ApplyWithdrawViewController>(QStringLiteral("ApplyWithdrawViewController"),
                                                           QStringLiteral("申请提现"));
        QTRY_VERIFY_WITH_TIMEOUT(withdraw->rowsShown(), test::kReplyWithinMs);
        withdraw->amountEdited(typed);
        // The button is enabled exactly when the parser accepts the input.
        QCOMPARE(withdraw->isWithdrawEnabled(), !sent.isNull());
        // Tapped even when disabled, to show that a refused amount never produces a request.
        withdraw->withdrawAction();
        if (sent.isNull()) {
            QTest::qWait(30);
            QCOMPARE(f.server->requestCount(kWithdraw), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kWithdraw), 1, test::kReplyWithinMs);
        const fake::RecordedRequest r = f.server->requestsTo(kWithdraw).constFirst();
        QCOMPARE(r.param(QStringLiteral("amount")), sent);
        QCOMPARE(r.param(QStringLiteral("userName")), QStringLiteral("李晓禾"));
        QCOMPARE(r.param(QStringLiteral("bankNumber")), QStringLiteral("6214830551892345"));
    }

    // While typing, a trailing point such as "12." is allowed although parse refuses "5.". A
    // leading blank is refused here although parse trims it.
    void typingFilter()
    {
        for (const char *ok : {"", "1", "12.", "12.3", "12.34", "0.5"})
            QVERIFY2(ApplyWithdrawViewController::isAcceptableAmountWhileTyping(QString::fromLatin1(ok)), ok);
        for (const char *no : {"a", "1e", "12.345", "-1", " 1", "1.2.3", "inf"})
            QVERIFY2(!ApplyWithdrawViewController::isAcceptableAmountWhileTyping(QString::fromLatin1(no)), no);
    }

    void withdrawalOnceAndTheBalanceFollows()
    {
        auto *withdraw = f.open<ApplyWithdrawViewController>(QStringLiteral("ApplyWithdrawViewController"),
                                                           QStringLiteral("申请提现"));
        // The withdrawal screen shows its loading overlay synchronously on open, before any reply.
        QVERIFY(withdraw->loadingView()->isShown()); // the loading overlay first
        QTRY_VERIFY_WITH_TIMEOUT(withdraw->rowsShown(), test::kReplyWithinMs);
        QVERIFY(!withdraw->loadingView()->isShown());
        QVERIFY(withdraw->isSetAccountButtonShown());
        // 128.50 is the server's starting balance for this student.
        QTRY_COMPARE_WITH_TIMEOUT(withdraw->balanceText(), QStringLiteral("账户余额：128.50元"),
                                  test::kReplyWithinMs);

        // A second tap while the first is under way sends nothing.
        f.server->setFault(kWithdraw, fake::Fault::delay(200));
        withdraw->amountEdited(QStringLiteral("28.5"));
        withdraw->withdrawAction();
        // The button turns off synchronously on the tap. With the 200 ms delay set above, the
        // second tap lands while the first request is still pending.
        QVERIFY(!withdraw->isWithdrawEnabled());
        QCOMPARE(withdraw->feedback()->progressRequests(), QStringList{QStringLiteral("提现中")});
        withdraw->withdrawAction();
        // Success pops back to depth 1. One request and one toast show that the second tap was
        // dropped.
        QTRY_COMPARE(f.nav->depth(), 1);
        QCOMPARE(f.server->requestCount(kWithdraw), 1);
        QCOMPARE(f.windowToasts(), QStringList{QStringLiteral("提现成功")});

        // The server lowered the balance and lists the withdrawal as "待审核"; more than is left is refused.
        withdraw = f.open<ApplyWithdrawViewController>(QStringLiteral("ApplyWithdrawViewController"), QStringLiteral("申请提现"));
        // The reopened screen shows 128.50 minus 28.5, which is 100.00. The delay fault set
        // earlier is still active until the next line.
        QTRY_COMPARE_WITH_TIMEOUT(withdraw->balanceText(), QStringLiteral("账户余额：100.00元"),
                                  test::kReplyWithinMs);
        // Clearing the delay lets the refused request answer promptly.
        f.server->clearFault(kWithdraw);
        // 100.01 is one cent above the 100.00 left. The server refuses it, and the screen stays on
        // top with progress hidden and the button enabled again.
        withdraw->amountEdited(QStringLiteral("100.01"));
        withdraw->withdrawAction();
        QTRY_VERIFY_WITH_TIMEOUT(!withdraw->feedback()->progressVisible(), test::kReplyWithinMs);
        QCOMPARE(f.windowToasts().constLast(), QStringLiteral("余额不足"));
        QCOMPARE(f.nav->topViewController(), withdraw);
        QVERIFY(withdraw->isWithdrawEnabled());
    }

    void withdrawalScreenOverlaysAndBalance()
    {
        // Lost session: record deleted, session-lost overlay, account again after the login.
        f.server->setFault(kBankDetail, fake::Fault::envelope(303, QStringLiteral("x")).once());
        // Without once(), every balance request fails until the fault is cleared, including any
        // made after logging in.
        f.server->setFault(kBalance, fake::Fault::envelope(500, QStringLiteral("x")));
        auto *withdraw = f.open<ApplyWithdrawViewController>(QStringLiteral("ApplyWithdrawViewController"),
                                                           QStringLiteral("申请提现"));
        // Code 303 is also handled as a lost session, like 302 in
        // accountRowsOnlyAfterASuccessAndOverlays.
        QTRY_COMPARE_WITH_TIMEOUT(withdraw->loadingView()->loadedText(), ListPaging::sessionLostText(),
                                  test::kReplyWithinMs);
        QVERIFY(!ProjectUtil::isLoggedIn());
        QVERIFY(!withdraw->rowsShown());
        // A failed balance shows no amount.
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kBalance), 1, test::kReplyWithinMs);
        QTest::qWait(50);
        QVERIFY(!withdraw->isBalanceKnown());
        QCOMPARE(withdraw->balanceText(), QString());
        // The reload opens the login screen. After logging in, the account loads and the table
        // rows appear.
        withdraw->loadingView()->reloadBtnAction();
        logInOnTop();
        QTRY_VERIFY_WITH_TIMEOUT(withdraw->rowsShown(), test::kReplyWithinMs);

        // A balance reply without a number keeps what is shown.
        f.server->clearFault(kBalance);
        // With the fault cleared, an explicit load makes the balance known again.
        withdraw->loadBalance();
        QTRY_VERIFY_WITH_TIMEOUT(withdraw->isBalanceKnown(), test::kReplyWithinMs);
        // A non-numeric data value must leave the previously shown balance untouched.
        f.server->setReplyData(kBalance, QStringLiteral("many"));
        withdraw->loadBalance();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kBalance), 4, test::kReplyWithinMs);
        QTest::qWait(50);
        QCOMPARE(withdraw->balanceText(), QStringLiteral("账户余额：128.50元"));

        // Another failure: the failure overlay, whose button loads again.
        f.server->setFault(kBankDetail, fake::Fault::envelope(500, QStringLiteral("x")).once());
        // Reloads only the account. The once fault fails this load, and the overlay's reload then
        // succeeds and hides the overlay.
        withdraw->loadAccount();
        QTRY_COMPARE_WITH_TIMEOUT(withdraw->loadingView()->loadedText(), MyLoadingView::failedText(),
                                  test::kReplyWithinMs);
        withdraw->loadingView()->reloadBtnAction();
        QTRY_VERIFY(!withdraw->loadingView()->isShown());

        // Pushes the account screen with its expected class name and title.
        withdraw->jumpToSetWithdrawCount();
        QCOMPARE(f.nav->topViewController()->className(), QStringLiteral("SetWithdrawAccountViewController"));
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("设置提现账户"));
    }

    void tipFlagsAreIndependent()
    {
        auto *account = f.open<SetWithdrawAccountViewController>(QStringLiteral("SetWithdrawAccountViewController"),
                                                               QStringLiteral("设置提现账户"));
        // The tip appears once the account has loaded, because its setting is not yet stored.
        QTRY_VERIFY_WITH_TIMEOUT(account->isTipVisible(), test::kReplyWithinMs);
        account->dismissTipView();
        QVERIFY(!account->isTipVisible());
        QVERIFY(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::SetWithdrawAccount));
        QVERIFY(!ProjectUtil::boolSetting(ProjectUtil::SettingsKey::ApplyWithdrawAccount));
        account = f.open<SetWithdrawAccountViewController>(QStringLiteral("SetWithdrawAccountViewController"),
                                                         QStringLiteral("设置提现账户"));
        QTRY_VERIFY_WITH_TIMEOUT(account->rowsShown(), test::kReplyWithinMs);
        // A new account screen reads the stored flag and keeps its tip hidden after loading.
        QVERIFY(!account->isTipVisible());
        auto *withdraw = f.open<ApplyWithdrawViewController>(QStringLiteral("ApplyWithdrawViewController"),
                                                           QStringLiteral("申请提现"));
        QTRY_VERIFY_WITH_TIMEOUT(withdraw->isTipVisible(), test::kReplyWithinMs);
    }

    // ---- wallet

    void rows_data()
    {
        // record is either record type wrapped in a QVariant. info and count are the expected row
        // texts.
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("count");
        // An income row shows userName as info and a plus sign with two decimals, so 12.5 becomes
        // "+12.50".
        ZRIncomeInfo income;
        income.amount = 12.5;
        income.userName = QStringLiteral("禾味汉堡");
        income.creatTime = 1718712720;
        QTest::newRow("income") << QVariant::fromValue(income) << "禾味汉堡" << "+12.50";
        // Statuses 0 to 3 index these labels. The out-of-range values 7 and -1 expect empty info.
        // Every withdrawal shows "-100.00".
        const char *statuses[] = {"待审核", "结算中", "成功", "失败"};
        for (int s : {0, 1, 2, 3, 7, -1}) {
            ZRExpenseInfo expense;
            expense.amount = 100;
            expense.status = s;
            expense.creatTime = 1718712720;
            QTest::addRow("withdrawal status %d", s)
                << QVariant::fromValue(expense) << (s >= 0 && s <= 3 ? QString::fromUtf8(statuses[s]) : QString())
                << "-100.00";
        }
    }

    void rows()
    {
        QFETCH(QVariant, record);
        QFETCH(QString, info);
        QFETCH(QString, count);
        // rowForm picks the row layout from the type held in the QVariant. Every record shares one
        // creatTime, so timeText is compared with one fixed string.
        const QVariantMap form = BalanceBillCell::rowForm(record);
        QCOMPARE(form.value(QStringLiteral("infoText")).toString(), info);
        QCOMPARE(form.value(QStringLiteral("countText")).toString(), count);
        QCOMPARE(form.value(QStringLiteral("timeText")).toString(), QStringLiteral("2024-06-18 20:12:00"));
    }

    void paging_data()
    {
        QTest::addColumn<QList<int>>("totals");    // per page asked: the total the server answers
        QTest::addColumn<QList<int>>("counts");    // per page asked: entries on it (-1: a failure)
        QTest::addColumn<int>("rows");             // listed at the end
        QTest::addColumn<bool>("footer");          // attached at the end
        QTest::addColumn<bool>("noMoreData");
        // With a total of 10 and 10 rows on page 1, the list is already full, so the footer shows
        // no more data without a second request.
        QTest::newRow("10 of 10: no more data at once") << QList<int>{10} << QList<int>{10} << 10 << true << true;
        // A total of 11 needs page 2. Its single entry brings the rows to 11, which reaches the
        // total.
        QTest::newRow("11: page 2, then no more") << QList<int>{11, 11} << QList<int>{10, 1} << 11 << true << true;
        // A total of 5 is below the 10 rows received, so no footer is attached at all.
        QTest::newRow("total below the rows: no footer") << QList<int>{5} << QList<int>{10} << 10 << false << false;
        // An empty page 2 drops the footer although the total of 30 was not reached.
        QTest::newRow("empty page 2 removes the footer") << QList<int>{30, 30} << QList<int>{10, 0} << 10 << false << false;
        // A failed page 3 clears the 20 rows loaded so far, not only the failed page.
        QTest::newRow("failure on page 3 empties the list") << QList<int>{30, 30, 30} << QList<int>{10, 10, -1} << 0 << false << false;
    }

    void paging()
    {
        QFETCH(QList<int>, totals);
        QFETCH(QList<int>, counts);
        QFETCH(int, rows);
        QFETCH(bool, footer);
        QFETCH(bool, noMoreData);
        // The handler maps pageNum to an index clamped with qBound, so later pages reuse the last
        // entry. Page 3 with counts {10, 10, -1} gives index 2 and so a 500 reply. Ids start at
        // (page-1)*10.
        f.server->setHandler(kIncome, [&](const fake::RecordedRequest &r) {
            const int page = r.param(QStringLiteral("pageNum")).toInt();
            const int i = qBound(0, page - 1, int(counts.size()) - 1);
            if (counts.at(i) < 0)
                return QJsonObject{{"code", 500}, {"codeInfo", "服务器错误"}};
            return incomePage(totals.at(i), (page - 1) * 10, counts.at(i));
        });
        AccoutBalanceViewController *wallet = openWallet();
        ListPaging *paging = wallet->paging();
        // Before the first reply the list is empty and the loading overlay covers it.
        QVERIFY(paging->loadingView()->isShown()); // loading overlay over the empty list
        QTRY_VERIFY_WITH_TIMEOUT(!paging->isLoading(), test::kReplyWithinMs);
        // Pages 2 to counts.size() are asked one at a time, each after the previous load finished,
        // so the handler sees pageNum increase by one.
        for (int page = 2; page <= counts.size(); ++page) {
            paging->loadNextPage();
            QTRY_VERIFY_WITH_TIMEOUT(!paging->isLoading(), test::kReplyWithinMs);
        }
        QCOMPARE(paging->count(), rows);
        QCOMPARE(paging->hasRefreshFooter(), footer);
        if (footer)
            QCOMPARE(paging->refreshFooter()->noMoreDataShown(), noMoreData);
        const fake::RecordedRequest first = f.server->requestsTo(kIncome).constFirst();
        // A page size of 10 matches the handler's id offset of (page-1)*10.
        QCOMPARE(first.param(QStringLiteral("pageSize")), QStringLiteral("10"));
        // After a failure the reload restarts from page 1 rather than retrying the failed page.
        if (counts.constLast() < 0) {
            QCOMPARE(paging->loadingView()->loadedText(), MyLoadingView::failedText());
            paging->loadingView()->reloadBtnAction();
            QTRY_COMPARE_WITH_TIMEOUT(
                f.server->requestsTo(kIncome).constLast().param(QStringLiteral("pageNum")),
                QStringLiteral("1"), test::kReplyWithinMs);
        }
    }

    void tabSwitchDropsTheOtherTabsReplies()
    {
        // Counting handler calls puts the request number into each reply's names, so replies can
        // be told apart on the list.
        int incomeRequests = 0;
        f.server->setHandler(kIncome, [&](const fake::RecordedRequest &) {
            ++incomeRequests;
            return incomePage(3, 0, 3, QStringLiteral("income%1").arg(incomeRequests));
        });
        // once delays only the first income request, the one made when the wallet opens.
        f.server->setFault(kIncome, fake::Fault::delay(300).once());
        AccoutBalanceViewController *wallet = openWallet();
        ListPaging *paging = wallet->paging();
        // Tag 100 is the income tab the wallet opens on; tag 101 switches to the expense list.
        QCOMPARE(wallet->selectedTag(), 100);
        // Away to the withdrawals while page 1 of income is on its way.
        wallet->switchBtnAction(101);
        // The switch takes effect synchronously: type, overlay and removed header all change
        // before any reply arrives.
        QCOMPARE(wallet->type(), int(AccoutBalanceViewController::BillListExpense));
        QVERIFY(paging->loadingView()->isShown());
        QVERIFY(!paging->hasRefreshHeader()); // the pull-down comes back with the new page 1
        QTRY_VERIFY_WITH_TIMEOUT(!paging->isLoading(), test::kReplyWithinMs);
        // The expense reply lists three entries, the first labelled "结算中".
        QCOMPARE(paging->count(), 3);
        QCOMPARE(names(paging).constFirst(), QStringLiteral("结算中"));
        // Waits past the 300 ms delay, so the late income reply has arrived and must have been
        // ignored.
        QTest::qWait(400); // the late income reply is dropped
        QCOMPARE(names(paging).constFirst(), QStringLiteral("结算中"));
        QCOMPARE(paging->count(), 3);
        wallet->switchBtnAction(101); // the shown tab: nothing happens
        // Switching to the shown tab sent no second expense request.
        QCOMPARE(f.server->requestCount(kExpense), 1);

        // Away and back before the reply: only the newest income reply fills the list.
        f.server->setFault(kExpense, fake::Fault::delay(300).once());
        f.server->setFault(kIncome, fake::Fault::delay(200).once());
        wallet->switchBtnAction(100);
        wallet->switchBtnAction(101);
        wallet->switchBtnAction(100);
        // Each switch empties the list at once, before any reply.
        QCOMPARE(paging->count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(incomeRequests, 3, test::kReplyWithinMs);
        QTRY_COMPARE_WITH_TIMEOUT(paging->count(), 3, test::kReplyWithinMs);
        QTest::qWait(400);
        // "income3-0" proves that the third income reply, the newest, is what the list shows after
        // every late reply has arrived.
        QCOMPARE(names(paging).constFirst(), QStringLiteral("income3-0"));
        QCOMPARE(f.server->requestsTo(kIncome).constLast().param(QStringLiteral("pageNum")), QStringLiteral("1"));
    }

    void emptyTabAndLostSession()
    {
        // An empty expense page gives the no-data look with the expense-specific text, not the
        // failure overlay.
        f.server->setReply(kExpense, envelope(QJsonObject{{"count", 0}, {"list", QJsonArray()}}));
        AccoutBalanceViewController *wallet = openWallet();
        ListPaging *paging = wallet->paging();
        QTRY_VERIFY_WITH_TIMEOUT(!paging->isLoading(), test::kReplyWithinMs);
        wallet->switchBtnAction(101);
        QTRY_VERIFY_WITH_TIMEOUT(!paging->isLoading(), test::kReplyWithinMs);
        QCOMPARE(paging->loadingView()->look(), int(MyLoadingView::LoadingStatusNoData));
        QCOMPARE(paging->loadingView()->loadedText(), QStringLiteral("您还没有支出记录哦！"));

        // Code 304 is also handled as a lost session. once lets the reload after logging in
        // succeed.
        f.server->setFault(kIncome, fake::Fault::envelope(304, QStringLiteral("x")).once());
        wallet->switchBtnAction(100);
        QTRY_COMPARE_WITH_TIMEOUT(paging->loadingView()->loadedText(), ListPaging::sessionLostText(),
                                  test::kReplyWithinMs);
        QVERIFY(!ProjectUtil::isLoggedIn());
        // The reload goes through the login screen. The wallet then returns to the top and loads
        // income again from page 1.
        paging->loadingView()->reloadBtnAction();
        logInOnTop();
        QTRY_COMPARE(f.nav->topViewController(), wallet);
        QTRY_VERIFY_WITH_TIMEOUT(paging->count() > 0, test::kReplyWithinMs);
        QCOMPARE(f.server->requestsTo(kIncome).constLast().param(QStringLiteral("pageNum")), QStringLiteral("1"));
    }

    void balanceWithdrawButtonAndTip()
    {
        // once fails only the first balance request, and its codeInfo is shown as a toast. Setting
        // student(0) after init gives the no-account path.
        f.server->setFault(kBalance, fake::Fault::envelope(500, QStringLiteral("查询失败")).once());
        ProjectUtil::saveLoginInfoWith(student(0));
        AccoutBalanceViewController *wallet = openWallet();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kBalance), 1, test::kReplyWithinMs);
        QTRY_COMPARE_WITH_TIMEOUT(f.windowToasts(), QStringList{QStringLiteral("查询失败")},
                                  test::kReplyWithinMs);
        QVERIFY(!wallet->isBalanceKnown());
        QVERIFY(wallet->isTipVisible());
        wallet->dismissTipView();

        // Without a withdrawal account: the alert, and "去设置" opens the account screen.
        wallet->applyWithdrawAction();
        // With isBank 0 the withdrawal is refused with this alert. Index 1 is the second button,
        // which pushes the account screen.
        AlertView *alert = f.currentAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        QCOMPARE(alert->message(), QStringLiteral("您还没有设置提现账户，还不能进行提现操作！"));
        QCOMPARE(alert->buttonTitles(), (QStringList{QStringLiteral("取消提现"), QStringLiteral("去设置")}));
        alert->clickButtonAtIndex(1);
        QCOMPARE(f.nav->topViewController()->className(), QStringLiteral("SetWithdrawAccountViewController"));
        // Popping without animation is what brings the wallet back into view.
        f.nav->popViewControllerAnimated(false);

        // The balance is asked again at each appearance; a student with an account goes to the withdrawal.
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kBalance), 2, test::kReplyWithinMs);
        // The second balance request is not faulted, so the amount text appears.
        QTRY_COMPARE_WITH_TIMEOUT(wallet->balanceAmountText(), QStringLiteral("128.50"),
                                  test::kReplyWithinMs);
        // isBank 2, and not only 1, is enough to open the withdrawal screen here.
        ProjectUtil::saveLoginInfoWith(student(2));
        wallet->applyWithdrawAction();
        ViewController *top = f.nav->topViewController();
        QCOMPARE(top->className(), QStringLiteral("ApplyWithdrawViewController"));
        QCOMPARE(top->title(), QStringLiteral("申请提现"));
        // The withdrawal screen is pushed with the bottom bar hidden.
        QVERIFY(top->hidesBottomBarWhenPushed());

        // A new wallet screen with an account shows no tip.
        QVERIFY(!openWallet()->isTipVisible());
    }
};

// QTEST_MAIN provides main and runs the private slots in order. The moc include is needed because
// this Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(tst_Wallet)
#include "tst_Wallet.moc"
