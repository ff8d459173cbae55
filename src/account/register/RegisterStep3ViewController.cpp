#include "RegisterStep3ViewController.h"

#include "FlowReturns.h"
#include "PassLength.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "core/RecordMapper.h"
#include "location/LocationHelper.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>

namespace kelo {

RegisterStep3ViewController::RegisterStep3ViewController(QObject *parent) : NewPassStepViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("RegisterStep3ViewController")));
}

RegisterStep3ViewController::~RegisterStep3ViewController() = default;

void RegisterStep3ViewController::recommendCodeEdited(const QString &text)
{
    m_recommendCodeText = text;
    applyFormRule();
}

bool RegisterStep3ViewController::isFormComplete() const
{
    // Differing passwords are told at the tap, not by a grey button.
    return passlength::fits(passText()) && passlength::fits(rePassText())
           && m_recommendCodeText.size() <= kMaxRecommendCodeLength;
}

void RegisterStep3ViewController::rePassFieldReturn()
{
    emit focusRecommendCodeField();
}

void RegisterStep3ViewController::recommendCodeFieldReturn()
{
    if (isNextEnabled())
        nextAction();
}

void RegisterStep3ViewController::nextAction()
{
    if (!isNextEnabled() || m_registering)
        return;
    endEditing();
    if (passText() != rePassText()) {
        makeToast(QStringLiteral("两次密码输入不一致！"));
        return;
    }
    m_registering = true;
    makeProgress(QStringLiteral("注册中..."));
    const int attempt = ++m_attempt;
    // One registration per tap: the first answer of the location service sends it; anything the
    // service reports after that (a late fix after a failure) finds the attempt closed.
    auto sendOnce = [this, attempt](double lon, double lat) {
        if (attempt != m_attempt || !m_registering)
            return;
        ++m_attempt;
        releaseLocationHelper();
        registerWithLonLat(lon, lat);
    };
    m_locationHelper = LocationHelper::shareHelper();
    m_locationHelper->startLocation(
        [sendOnce](const QGeoCoordinate &c) { sendOnce(c.longitude(), c.latitude()); },
        [sendOnce](const LocationError &) { sendOnce(0.0, 0.0); });
}

void RegisterStep3ViewController::releaseLocationHelper()
{
    // Called from inside the helper's own callback: let it return first.
    if (m_locationHelper)
        m_locationHelper.release()->deleteLater();
}

void RegisterStep3ViewController::registerWithLonLat(double lon, double lat)
{
    const QString phone = this->phone();
    const QString passDigest = MyStringCategory::changeToStringToMd5String(passText());
    const QVariantMap params{
        {QStringLiteral("phone"), phone},
        {QStringLiteral("loginPassword"), passDigest},
        {QStringLiteral("captcha"), captcha()},
        {QStringLiteral("mcId"), ProjectUtil::getDeviceId()},
        {QStringLiteral("mcModel"), ProjectUtil::getDeviceModel()},
        {QStringLiteral("lon"), lon},
        {QStringLiteral("lat"), lat},
        {QStringLiteral("recommcode"), m_recommendCodeText.isNull() ? QStringLiteral("") : m_recommendCodeText},
    };
    // An account the server made outlives this screen: when the student left meanwhile its phone is
    // still stored and the automatic login still goes, and tells on the window how it went. A login
    // the student made after the registration went out is the newer one and stays.
    const quint64 loginsBefore = ProjectUtil::loginCount();
    ZRWebClient::Success loginDone = [self = QPointer<RegisterStep3ViewController>(this),
                                      loginsBefore](const ZRReply &reply) {
        // Every failure of the automatic login is the one toast: the error rule has no part in it.
        const bool loggedIn = storeAutomaticLogin(reply, loginsBefore);
        if (self && !self->isReleased())
            self->handleLoginReply(loggedIn);
    };
    ZRWebClient::registerWithParams(params, nullptr,
                                    outlivingReply(
                                        [phone, passDigest, loginDone](const ZRReply &reply) {
                                            if (reply.code() != ZRCodeSuccess)
                                                return;
                                            ProjectUtil::saveLoginPhone(phone);
                                            const QVariantMap login{
                                                {QStringLiteral("loginName"), phone},
                                                {QStringLiteral("loginPassword"), passDigest},
                                            };
                                            ZRWebClient::loginWithParams(login, nullptr, loginDone);
                                        },
                                        [this](const ZRReply &reply) { handleRegisterReply(reply); }));
}

void RegisterStep3ViewController::handleRegisterReply(const ZRReply &reply)
{
    hiddenProgress();
    if (reply.code() != ZRCodeSuccess) {
        m_registering = false;
        handleErrorWithErrorResponse(reply);
        return;
    }
    makeProgress(QStringLiteral("自动登录中..."));
}

bool RegisterStep3ViewController::storeAutomaticLogin(const ZRReply &reply, quint64 loginsBefore)
{
    const auto *login = reply.as<ZRLoginResponse>();
    // A success without the record or a usable token is no login: nothing is stored.
    const bool loggedIn = reply.code() == ZRCodeSuccess && login && !RecordMapper::isEmpty(login->data)
                          && !login->data.token.isEmpty() && ProjectUtil::isUsableToken(login->data.token)
                          && ProjectUtil::saveLoginInfoWith(login->data, loginsBefore);
    ViewFeedback::window()->makeToast(loggedIn ? QStringLiteral("自动登录成功")
                                               : QStringLiteral("登录失败，请手动登录"));
    return loggedIn;
}

void RegisterStep3ViewController::handleLoginReply(bool loggedIn)
{
    hiddenProgress();
    m_registering = false;
    NavigationController *nav = navigationController();
    if (ViewController *target =
            flowReturnTarget(nav, this, loggedIn ? FlowReturn::Opener : FlowReturn::LoginScreen))
        nav->popToViewController(target, true);
}

} // namespace kelo
