#pragma once
// Where registration and password reset go back to. The screens are found in the stack, not by
// counting: the nearest login screen below the last step, and the screen below the flow's step 1
// when the flow was opened without one.
namespace kelo {

class NavigationController;
class ViewController;

enum class FlowReturn {
    Opener,      // registration logged in: the screen below the login screen (the login screen when it is the root)
    LoginScreen, // login refused, or a reset: the login screen, which shows the stored phone
};

// The screen to pop to from `lastStep`; null when there is nothing below it.
ViewController *flowReturnTarget(const NavigationController *nav, const ViewController *lastStep,
                                 FlowReturn where);

} // namespace kelo
