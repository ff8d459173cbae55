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
    //  302/303/304 → the login record is deleted, nothing is shown;
    //  other → codeInfo as a toast on the window while this screen is in it (none after it left),
    //          or, when longer than 20, an alert "提示" with "确定" (shown even after it left).
    void handleErrorWithErrorResponse(const ZRReply &reply);
    void handleErrorWithErrorResponse(const ZRResponse &response,
                                      const QJsonValue &data = QJsonValue(QJsonValue::Undefined));
    // The error rule for a reply whose screen is gone: all of it but the toast, which has no screen
    // to show on. Alerts go to the key window.
    static void handleErrorWithoutScreen(const ZRReply &reply);

    // The completion of an action whose reply still counts once this screen is gone (the student
    // left while the request ran). Send the request with it and no context (nullptr): it keeps its
    // own guard.
    //  - `effects` runs first, for every reply, whether or not the screen is still there: what the
    //    reply settles beyond the screen (stored records, the window's own progress and toasts).
    //    It must not touch the screen;
    //  - `screenWork` runs next, only while the screen exists and was not released;
    //  - after the screen is gone, a reply whose code is not 200 takes handleErrorWithoutScreen.
    using ReplyWork = std::function<void(const ZRReply &)>;
    ZRWebClient::Success outlivingReply(ReplyWork effects, ReplyWork screenWork);
    // `effects` of an action the server took: `toast` on the window and, when named, `notification`
    // posted so the lists reload.
    static ReplyWork toastOnSuccess(const QString &toast, const char *notification = nullptr);
    // The screen's end of an action that leaves it once done: a failure takes the usual error
    // handling (or `onFailure`), a success goes back one screen.
    void goBackUnlessFailed(const ZRReply &reply, const ReplyWork &onFailure = {});

    // Pushes the storyboard's "LoginViewController" titled "登录" on this screen's stack with the
    // action to run after a successful login. Returns the login screen (nullptr when the login
    // screen is not available or this screen is on no stack).
    ViewController *jumpToLoginAndSuccessAction(std::function<void()> action = {});

    // The session-lost overlay of a screen that needs a login (lists through ListPaging, details
    // directly): for a reply with 302/303/304 it deletes the login record and shows `overlay` in its
    // failure look, relabelled sessionLostText() with the button reloginTitle(), whose tap opens the
    // login screen on this screen's stack and runs `reload` after a successful login. Returns
    // whether the reply was such a loss; any other reply is left to the caller.
    bool handleSessionLost(const ZRReply &reply, MyLoadingView *overlay, std::function<void()> reload);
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
