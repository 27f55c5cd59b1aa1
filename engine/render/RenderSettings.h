#pragma once
// Scene-wide lighting values that belong to no object.
#include "engine/math/Color.h"

namespace engine {

struct RenderSettings {
    static inline Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};

    static void Reset() { ambientLight = Color{0.21f, 0.23f, 0.26f, 1.0f}; }
};

} // namespace engine
