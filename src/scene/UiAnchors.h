#pragma once
// The anchor points the screens place their rects by, in the canvas's normalized units (0,0 is
// the bottom left): one set, so every screen means the same by "Top".
#include "engine/math/Vector2.h"

namespace stilt::anchors {

inline constexpr engine::Vector2 Top{0.5f, 1}, TopLeft{0, 1}, TopRight{1, 1}, Bottom{0.5f, 0},
    BottomLeft{0, 0}, Left{0, 0.5f}, Right{1, 0.5f}, Centre{0.5f, 0.5f};

} // namespace stilt::anchors
