#pragma once
// The screen facts the game, the UI scaler and the cameras read: size in pixels, density, safe
// area (the part not covered by notches or rounded corners) and orientation. The platform backend
// writes them at Initialize and whenever the window changes; readers notice a change on their
// next query, so there is nothing to notify.
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    // What a run sees before any backend writes: the headless portrait phone.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    // The density UI sizes are designed against, used where the backend cannot tell.
    static constexpr float DefaultDpi = 160.0f;

    static int width() { return screenWidth; }
    static int height() { return screenHeight; }
    static Vector2 size() { return {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}; }
    static float dpi() { return density; }
    // In pixels, y up from the bottom-left; the whole screen unless a backend reported less or a
    // notch is simulated.
    static Rect safeArea();
    static ScreenOrientation orientation() { return currentOrientation; }

    // Sizes below one pixel are kept at one, so scale factors never divide by zero. The
    // orientation follows the shape: portrait when at least as tall as wide, landscape otherwise.
    static void SetSize(int newWidth, int newHeight);
    // Non-positive or non-finite values restore the default.
    static void SetDpi(float value);
    static void SetSafeArea(const Rect& area);
    // Back to "the whole screen".
    static void ClearSafeArea() { hasSafeArea = false; }
    // A notch simulated by a tool: the safe area also keeps these pixels off each edge, whatever the
    // backend reports and each time it reports (a window resize), until Reset. Negative values count
    // as zero.
    static void SetSimulatedInsets(float left, float top, float right, float bottom);
    static void SetOrientation(ScreenOrientation value) { currentOrientation = value; }
    static void Reset();

private:
    static inline int screenWidth = DefaultWidth;
    static inline int screenHeight = DefaultHeight;
    static inline float density = DefaultDpi;
    static inline Rect reportedSafeArea;
    static inline bool hasSafeArea = false;
    static inline float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
    static inline ScreenOrientation currentOrientation = ScreenOrientation::Portrait;
};

} // namespace engine
