#include "ModelController.h"

#include "LoginScreen.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "PlatformServices.h"
#include "Storyboard.h"
#include "Window.h"
#include "app/AppDelegate.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/ViewFeedback.h"

#include <QDebug>

namespace kelo {

ModelController::ModelController(QObject *parent) : ViewController(parent) {}

void ModelController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setBackgroundColor(pageGrey());
    layoutSubViews();
    firstLoad();
}

namespace {

QJsonValue dataOf(const ZRReply &reply)
{
    if (const auto *normal = reply.as<ZRNomalResponse>())
        return normal->data;
    return QJsonValue(QJsonValue::Undefined);
}

bool showsAsToast(const ZRResponse &response)
{
    return response.code != ZRCodeForceUpdate && !isSessionLost(response.code)
        && response.codeInfo.size() <= ModelController::kToastMaxLength;
}

// Everything of the error rule that needs no screen; `window` null means the key window. `reply`
// (when the response came as one) knows which login its request was sent under.
void applyErrorRuleOnWindow(const ZRResponse &response, const QJsonValue &data, Window *window,
                            const ZRReply *reply = nullptr)
{
    if (response.code == ZRCodeForceUpdate) {
        if (AppDelegate *app = AppDelegate::shared())
            app->showUpdateAlertViewWithMessage(response.codeInfo, data);
        else
            qWarning("kelo: a forced-update reply arrived without an app delegate");
        return;
    }
    if (isSessionLost(response.code)) {
        if (reply)
            ModelController::deleteLoginOf(*reply);
        else
            ProjectUtil::deleteLoginInfo();
        return;
    }
    if (showsAsToast(response))
        return;
    if (!window)
        window = Window::keyWindow();
    if (!window) {
        qWarning("kelo: no window for an error alert");
        return;
    }
    window->showAlert(new AlertView(QStringLiteral("提示"), response.codeInfo, {QStringLiteral("确定")}, 0));
}

} // namespace

void ModelController::handleErrorWithErrorResponse(const ZRReply &reply)
{
    if (reply.isNull())
        return;
    const ZRResponse &response = *reply.response();
    if (showsAsToast(response))
        handleErrorWithErrorResponse(response);
    else
        applyErrorRuleOnWindow(response, dataOf(reply), window(), &reply);
}

void ModelController::handleErrorWithErrorResponse(const ZRResponse &response, const QJsonValue &data)
{
    if (showsAsToast(response)) {
        // The toast goes on the window that holds this screen; a screen that left has none, and one
        // that is covered has one only for the outcome of its action.
        if (isInWindow() || toastsOnWindow())
            ViewFeedback::window()->makeToast(response.codeInfo);
        return;
    }
    applyErrorRuleOnWindow(response, data, window());
}

void ModelController::handleErrorWithoutScreen(const ZRReply &reply)
{
    if (reply.isNull())
        return;
    if (showsAsToast(*reply.response())) {
        ViewFeedback::window()->makeToast(reply.codeInfo());
        return;
    }
    applyErrorRuleOnWindow(*reply.response(), dataOf(reply), nullptr, &reply);
}

bool ModelController::deleteLoginOf(const ZRReply &reply)
{
    if (const std::optional<quint64> logins = reply.loginCountWhenSent())
        return ProjectUtil::deleteLoginInfo(*logins);
    ProjectUtil::deleteLoginInfo();
    return true;
}

bool ModelController::changeStudentOf(const ZRReply &reply, const std::function<void(ZRStudentInfo &)> &change)
{
    return ProjectUtil::changeStuInfo(change, reply.loginCountWhenSent().value_or(ProjectUtil::loginCount()));
}

ZRWebClient::Success ModelController::outlivingReply(ReplyWork effects, ReplyWork screenWork, ReplyWork goneWork)
{
    return [self = QPointer<ModelController>(this), effects = std::move(effects),
            screenWork = std::move(screenWork), goneWork = std::move(goneWork)](const ZRReply &reply) {
        if (effects)
            effects(reply);
        if (self && self->isStillShown()) {
            if (screenWork) {
                const bool wasOnWindow = self->toastsOnWindow();
                self->setToastsOnWindow(true);
                screenWork(reply);
                if (self)
                    self->setToastsOnWindow(wasOnWindow);
            }
            return;
        }
        if (goneWork)
            goneWork(reply);
        if (reply.code() != ZRCodeSuccess)
            handleErrorWithoutScreen(reply);
    };
}

ModelController::ReplyWork ModelController::toastOnSuccess(const QString &toast, const char *notification)
{
    return [toast, notification](const ZRReply &reply) {
        if (reply.code() != ZRCodeSuccess)
            return;
        if (!toast.isEmpty())
            ViewFeedback::window()->makeToast(toast);
        if (notification)
            NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(notification));
    };
}

void ModelController::goBackUnlessFailed(const ZRReply &reply, const ReplyWork &onFailure)
{
    if (reply.code() != ZRCodeSuccess) {
        if (onFailure)
            onFailure(reply);
        else
            handleErrorWithErrorResponse(reply);
        return;
    }
    popOffItsStack();
}

void ModelController::popOffItsStack()
{
    NavigationController *nav = navigationController();
    if (!nav || isReleased())
        return;
    // The screen on the stack is this one or the container that holds it.
    const ViewController *onStack = this;
    while (onStack && !nav->containsViewController(onStack))
        onStack = onStack->parentViewController();
    if (ViewController *below = nav->viewControllerBelow(onStack))
        nav->popToViewController(below, true);
}

ViewController *ModelController::jumpToLoginAndSuccessAction(std::function<void()> action)
{
    NavigationController *nav = navigationController();
    if (!nav) {
        qWarning().noquote() << "kelo:" << className() << "has no navigation stack for the login screen";
        return nullptr;
    }
    ViewController *login =
        storyboard().instantiateViewControllerWithIdentifier(loginViewControllerIdentifier());
    auto *screen = dynamic_cast<LoginScreen *>(login);
    if (!screen) {
        delete login;
        makeToast(notYetAvailableText());
        return nullptr;
    }
    login->setTitle(loginScreenTitle());
    screen->loginSuccessHandle(std::move(action));
    nav->pushViewController(login, true);
    return login;
}

bool ModelController::handleSessionLost(const ZRReply &reply, MyLoadingView *overlay,
                                        std::function<void()> reload)
{
    if (reply.isNull() || !isSessionLost(reply.code()))
        return false;
    deleteLoginOf(reply);
    showSessionLostOverlay(overlay, std::move(reload));
    return true;
}

void ModelController::showSessionLostOverlay(MyLoadingView *overlay, std::function<void()> reload)
{
    if (!overlay)
        return;
    overlay->showHandleReloadAction(reloginAction(std::move(reload)));
    overlay->setLoadedText(sessionLostText());
    overlay->setReloadTitle(reloginTitle());
}

std::function<void()> ModelController::reloginAction(std::function<void()> reload)
{
    QPointer<ModelController> self(this);
    return [self, reload = std::move(reload)] {
        // The reload runs once per successful login, and not after this screen is gone.
        if (self)
            self->jumpToLoginAndSuccessAction([self, reload] {
                if (self && reload)
                    reload();
            });
    };
}

bool ModelController::isDiallable(const QString &phoneNum)
{
    if (phoneNum.isEmpty())
        return false;
    for (const QChar c : phoneNum) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && c != QLatin1Char('+') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

bool ModelController::callWithPhoneNum(const QString &phoneNum)
{
    // Numbers come from the server and from links: only a plain phone number reaches the dialler.
    if (!isDiallable(phoneNum)) {
        ProjectUtil::showLog(QStringLiteral("refused to dial a number that is not a phone number"));
        return false;
    }
    const QUrl address(QStringLiteral("tel:") + QString::fromLatin1(QUrl::toPercentEncoding(phoneNum)),
                       QUrl::StrictMode);
    return services::dialler()->dial(address);
}

} // namespace kelo
