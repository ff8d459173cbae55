#include "ScreenMetrics.h"

namespace kelo {

namespace {
int g_width = ScreenMetrics::kDefaultWidth;
int g_height = ScreenMetrics::kDefaultHeight;
} // namespace

int ScreenMetrics::screenWidth()
{
    return g_width;
}
int ScreenMetrics::screenHeight()
{
    return g_height;
}

void ScreenMetrics::setScreenSize(int width, int height)
{
    g_width = width;
    g_height = height;
}

} // namespace kelo
