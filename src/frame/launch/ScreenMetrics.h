#pragma once
// The phone's screen size in points as the screens that lay themselves out by it see it. On the
// desktop the screen is the app's window (375 x 667 unless resized), so the shell keeps these in
// step with the window; tests set them directly.
namespace kelo {

class ScreenMetrics {
public:
    static constexpr int kDefaultWidth = 375;
    static constexpr int kDefaultHeight = 667;

    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);
    static void reset() { setScreenSize(kDefaultWidth, kDefaultHeight); }
};

} // namespace kelo
