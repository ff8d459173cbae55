#pragma once
// Stand-ins for the screens the sign-up screens open, and the login record they read.
#include "base/LoginScreen.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/ResumeEditorScreen.h"
#include "map/MapPlace.h"
#include "records/ZRLoginResponse.h"
#include "store/ProjectUtilStore.h"

#include <functional>

namespace kelo::test {

// Any screen opened by identifier: keeps what the opener handed it.
class OpenedScreen : public ModelViewController {
    Q_OBJECT
    Q_PROPERTY(int jobId MEMBER jobId)
    Q_PROPERTY(kelo::MapPlace endLocation MEMBER endLocation)
    Q_PROPERTY(int planType MEMBER planType)
public:
    int jobId = 0;
    MapPlace endLocation;
    int planType = 0;
};

inline void saveLogin(int stuId = 10086, int isResume = 1)
{
    ZRLoginData login;
    login.token = QStringLiteral("token-%1").arg(stuId);
    login.stu.id = stuId;
    login.stu.isResume = isResume;
    ProjectUtil::saveLoginInfoWith(login);
}

// The login screen: finish() stores a login record and runs the step after the login.
class StubLoginScreen : public ModelViewController, public LoginScreen {
    Q_OBJECT
public:
    void loginSuccessHandle(std::function<void()> action) override { m_action = std::move(action); }
    bool hasAction() const { return bool(m_action); }
    void finish(int stuId = 10086, int isResume = 1)
    {
        saveLogin(stuId, isResume);
        auto action = m_action;
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(false);
        if (action)
            action();
    }

private:
    std::function<void()> m_action;
};

// The résumé editor: save() marks the résumé complete and runs the step it was handed.
class StubResumeEditor : public ModelViewController, public ResumeEditorScreen {
    Q_OBJECT
public:
    void handleUpdateResumeSuccessBack(std::function<void()> callback) override { m_callback = std::move(callback); }
    void save()
    {
        auto stu = ProjectUtil::getLoginStuInfo();
        stu->isResume = 1;
        ProjectUtil::saveStuInfoWith(*stu);
        auto callback = m_callback;
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(false);
        if (callback)
            callback();
    }

private:
    std::function<void()> m_callback;
};

} // namespace kelo::test
