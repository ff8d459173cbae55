#pragma once
// What the two model bases of the ordinary screens share: the look (page grey 240), the build order
// of a screen, the one error rule by which a failed reply reaches the student, login on demand and
// the phone call. ModelViewController and ModelTableViewController derive from it; screens derive
// from those two and never replace these operations.
//
// Build order: loadViewIfNeeded → viewDidLoad (base set-up) → layoutSubViews() → firstLoad().
#include "ViewController.h"

#include "client/ZRReply.h"
#include "client/ZRWebClientCore.h"
#include "records/ZRResponse.h"
#include "records/ZRStudentInfo.h"

#include <QJsonValue>
#include <functional>

namespace kelo {

class MyLoadingView;

class ModelController : public ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are made in C++")
  public:
    explicit ModelController(QObject *parent = nullptr);

    // Page background, tables and separators.
    static QColor pageGrey() { return QColor(240, 240, 240); }
    // codeInfo texts up to this many UTF-16 units are toasts; longer ones are alerts "提示".
    static constexpr int kToastMaxLength = 20;

    // The error rule, for a reply whose code is not 200:
    //  301 → the app delegate's forced-update alert (codeInfo, data as the address), nothing else;
    //  302/303/304 → deleteLoginOf(reply), nothing is shown;
    //  other → codeInfo as a toast on the window while this screen is in it (none after it left),
    //          or, when longer than 20, an alert "提示" with "确定" (shown even after it left).
    void handleErrorWithErrorResponse(const ZRReply &reply);
    void handleErrorWithErrorResponse(const ZRResponse &response,
                                      const QJsonValue &data = QJsonValue(QJsonValue::Undefined));
    // The error rule for the reply of an action whose screen is gone: the same, but a short codeInfo
    // is a toast on the key window, as the student is told how the action ended either way.
    static void handleErrorWithoutScreen(const ZRReply &reply);
    // The end of a lost session (302/303/304): deletes the login the reply's request was sent
    // under, and nothing when a login was stored since (a newer one, which the late reply does not
    // speak for). Every road that ends a session on a reply goes through here.
    static bool deleteLoginOf(const ZRReply &reply);
    // What an account write's success settles in the stored student (a nickname, an avatar, a saved
    // résumé or account): `change` is applied only to the login the reply's request was sent under,
    // not to one stored since.
    static bool changeStudentOf(const ZRReply &reply, const std::function<void(ZRStudentInfo &)> &change);

    // The completion of an action, which has one outcome whether or not the student is still on its
    // screen. Send the request with it and no context (nullptr): it keeps its own guard.
    //  - `effects` runs first, for every reply: what the reply settles beyond the screen (stored
    //    records, the window's progress and toasts, the notification that reloads the lists). It
    //    must not touch the screen;
    //  - `screenWork` runs next, only while the screen is where the student left it (not popped,
    //    dismissed or replaced, even while its page still slides away); while another screen covers
    //    it, its toasts go on the window, as a gone screen's word does;
    //  - once the screen is gone, `goneWork` runs instead (the window's word for what the screen
    //    would have shown itself), and a reply whose code is not 200 takes handleErrorWithoutScreen.
    using ReplyWork = std::function<void(const ZRReply &)>;
    ZRWebClient::Success outlivingReply(ReplyWork effects, ReplyWork screenWork, ReplyWork goneWork = {});
    // True while this screen is where the student left it: its container has not let go of it.
    bool isStillShown() const { return !isReleased(); }
    // `effects` of an action the server took: `toast` (unless empty) on the window and, when named,
    // `notification` posted so the lists reload.
    static ReplyWork toastOnSuccess(const QString &toast, const char *notification = nullptr);
    // The screen's end of an action that leaves it once done: a failure takes the usual error
    // handling (or `onFailure`), a success takes popOffItsStack().
    void goBackUnlessFailed(const ZRReply &reply, const ReplyWork &onFailure = {});
    // Pops this screen, and every screen that covers it, off the stack it is on; nothing once it has
    // left that stack. Never "the top screen": the student may have opened another one meanwhile.
    void popOffItsStack();

    // Pushes the storyboard's "LoginViewController" titled "登录" on this screen's stack with the
    // action to run after a successful login. Returns the login screen (nullptr when the login
    // screen is not available or this screen is on no stack).
    ViewController *jumpToLoginAndSuccessAction(std::function<void()> action = {});

    // The session-lost overlay of a screen that needs a login (lists through ListPaging, details
    // directly): for a reply with 302/303/304 it takes deleteLoginOf(reply) and shows `overlay` in its
    // failure look, relabelled sessionLostText() with the button reloginTitle(), whose tap opens the
    // login screen on this screen's stack and runs `reload` after a successful login. Returns
    // whether the reply was such a loss; any other reply is left to the caller.
    bool handleSessionLost(const ZRReply &reply, MyLoadingView *overlay, std::function<void()> reload);
    // The overlay alone (the login is already gone, or was ended by the caller).
    void showSessionLostOverlay(MyLoadingView *overlay, std::function<void()> reload);
    // The relogin button's action alone, for a caller that shows the overlay itself.
    std::function<void()> reloginAction(std::function<void()> reload);
    static QString sessionLostText() { return QStringLiteral("vez，该帐号已在另一设备上登录！"); }
    static QString reloginTitle() { return QStringLiteral("点击重新登录"); }

    // Offers a call to the number: only digits, "+" and "-" are accepted, and the address "tel:"
    // with the number percent-encoded goes to the dialler. Anything else is not dialled (false).
    Q_INVOKABLE bool callWithPhoneNum(const QString &phoneNum);
    static bool isDiallable(const QString &phoneNum);

  protected:
    void viewDidLoad() override;
    // Where a screen builds its views, table and refresh controls.
    virtual void layoutSubViews() {}
    // The screen's first load, after its views exist.
    virtual void firstLoad() {}
};

} // namespace kelo
