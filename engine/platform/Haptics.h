#pragma once
// Haptic feedback for game code: forwards the pattern to the current platform backend. None, and
// calls with no platform running, play nothing.
#include "engine/platform/PlatformTypes.h"

namespace engine {

class Haptics {
public:
    static void Play(HapticKind kind);
};

} // namespace engine
