#pragma once
// The launch screens in the storyboard ("StartAdViewController", "GuideViewController"; the login
// choice and the empty root frame are made by plain construction), and their screenshot walk steps.
#include <QString>

namespace kelo {

class Storyboard;

void registerLaunchScreens(Storyboard &storyboard);

// The advert, the three guide pages and the login choice. The advert's wait is held during the
// walk, so it stays until the next step replaces it.
void addLaunchWalkSteps();

// A push that arrives while the app is active, over the root frame: the alert "新消息".
// Put it last: the alert stays over the window.
void addPushWalkStep();

// A push with that alert text and link, delivered as the phone would while the app is in use, over
// its root frame (opened first when the app is not there yet).
void deliverWalkPush(const QString &alert, const QString &url);

} // namespace kelo
