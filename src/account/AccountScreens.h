#pragma once
// Puts the account module's screens into the storyboard. main() and the tests call it once.
namespace kelo {

class Storyboard;

void registerAccountScreens(Storyboard &storyboard);
// Registration, password reset and account info (called by registerAccountScreens).
void registerAccountInfoScreens(Storyboard &storyboard);
// Feedback, about, invite and the wallet screens (called by registerAccountScreens).
void registerWalletScreens(Storyboard &storyboard);

// The login screen in the --screenshots walk (the app calls it before running the shell).
void addLoginWalkStep();
// Registration, password reset and account info in the walk.
void addAccountInfoWalkSteps();
// Feedback, about, invite and the wallet in the walk.
void addWalletWalkSteps();

} // namespace kelo
