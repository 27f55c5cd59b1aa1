/*
 * Setters turn unusable sizes, densities and insets into usable values, while safeArea combines
 * the reported area with the simulated insets on each query, so neither overwrites the other.
 */
#include "engine/platform/Screen.h"

#include <cmath>

namespace engine {

void Screen::SetSize(int newWidth, int newHeight) {
    screenWidth = newWidth > 0 ? newWidth : 1;
    screenHeight = newHeight > 0 ? newHeight : 1;
    // Replaces whatever SetOrientation stored, so a backend that knows the exact orientation must
    // set it after the size.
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

Rect Screen::safeArea() {
    Rect area = hasSafeArea ? reportedSafeArea : Rect{0, 0, size().x, size().y};
    // The stricter limit wins on each edge; the two are not added. With a height of 960, a
    // reported yMax of 900 and a top inset of 40 give min(900, 920) = 900.
    float xMin = Mathf::Max(area.xMin(), insetLeft);
    float yMin = Mathf::Max(area.yMin(), insetBottom);
    float xMax = Mathf::Min(area.xMax(), size().x - insetRight);
    float yMax = Mathf::Min(area.yMax(), size().y - insetTop);
    // Insets that meet or cross leave an empty area, never a negative one.
    return Rect::MinMaxRect(xMin, yMin, Mathf::Max(xMin, xMax), Mathf::Max(yMin, yMax));
}

void Screen::SetSimulatedInsets(float left, float top, float right, float bottom) {
    auto valid = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    insetLeft = valid(left);
    insetTop = valid(top);
    insetRight = valid(right);
    insetBottom = valid(bottom);
}

void Screen::Reset() {
    SetSize(DefaultWidth, DefaultHeight);
    density = DefaultDpi;
    ClearSafeArea();
    SetSimulatedInsets(0, 0, 0, 0);
}

} // namespace engine
