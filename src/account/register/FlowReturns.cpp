/*
 * Finds the screen that a finished registration or reset pops to. It walks the navigation stack
 * down from the last step instead of counting fixed positions.
 */
#include "FlowReturns.h"

#include "base/LoginScreen.h"
#include "base/NavigationController.h"

namespace kelo {

ViewController *flowReturnTarget(const NavigationController *nav, const ViewController *lastStep,
                                 FlowReturn where)
{
    if (!nav)
        return nullptr;
    const QList<ViewController *> stack = nav->viewControllers();
    const int top = nav->indexOfViewController(lastStep);
    // An index of 0 or below leaves nothing to pop to.
    if (top <= 0)
        return nullptr;
    int login = -1;
    int firstStep = top;
    for (int i = top - 1; i >= 0; --i) {
        ViewController *c = stack.at(i);
        if (c->isKindOfClass(loginViewControllerIdentifier())) {
            login = i;
            break;
        }
        // The flow's own steps are the same kind of screen as the last one's flow (step 1 or 2).
        if (c->isKindOfClass(QStringLiteral("SmsPhoneStepViewController"))
            || c->isKindOfClass(QStringLiteral("SmsCodeStepViewController")))
            firstStep = i;
    }
    // With no login screen, the result is the screen below the lowest SMS step found. For example,
    // [Home, phone step, code step, step 3] gives Home. qMax keeps index 0 when that step is the
    // root.
    if (login < 0)
        return stack.at(qMax(firstStep - 1, 0));
    // A login screen at the root has no opener below it, so both choices return it.
    if (where == FlowReturn::LoginScreen || login == 0)
        return stack.at(login);
    return stack.at(login - 1);
}

} // namespace kelo
