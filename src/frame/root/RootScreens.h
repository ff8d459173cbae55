#pragma once
// The root frame's screens in the storyboard "Main": "RootViewController" (the side-menu container
// with the side bar), "TabBarVC" (the four tabs) and "MyViewController" (the Mine tab). main() and
// the tests call registerRootScreens once; the launch screens then open "RootViewController".
#include <QObject>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("base/ViewController.h")

class QQmlEngine;
class QJSEngine;

namespace kelo {

class Storyboard;
class ViewController;

void registerRootScreens(Storyboard &storyboard);

// The screenshot walk of the frame: the Mine tab as a guest, the Mine tab logged in (a real login
// against the server), then the frame with the side bar open.
void addRootWalkSteps();

// Opening the root frame from QML (the Quick tests): the frame's screens are registered when they
// are not yet, and the frame becomes the root of the app's window, as the launch screens do it.
class RootScreens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static RootScreens *create(QQmlEngine *, QJSEngine *);
    // Returns the new RootViewController.
    Q_INVOKABLE kelo::ViewController *showRootFrame();

private:
    explicit RootScreens(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace kelo
