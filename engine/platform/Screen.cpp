#include "engine/platform/Screen.h"

#include <cmath>

namespace engine {

void Screen::SetSize(int newWidth, int newHeight) {
    screenWidth = newWidth > 0 ? newWidth : 1;
    screenHeight = newHeight > 0 ? newHeight : 1;
    currentOrientation =
        screenHeight >= screenWidth ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::SetDpi(float value) {
    density = std::isfinite(value) && value > 0 ? value : DefaultDpi;
}

void Screen::SetSafeArea(const Rect& area) {
    reportedSafeArea = area;
    hasSafeArea = true;
}

void Screen::Reset() {
    SetSize(DefaultWidth, DefaultHeight);
    density = DefaultDpi;
    ClearSafeArea();
}

} // namespace engine
