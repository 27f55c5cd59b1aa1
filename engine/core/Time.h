#pragma once
// Frame timing, written by the runtime once per frame (and per fixed step), read by everyone.
#include <cstdint>

namespace engine {

struct Time {
    // Game time: scaled, frozen while timeScale is 0.
    static inline float time = 0;
    static inline float deltaTime = 0;
    // Real time since start, independent of timeScale.
    static inline float unscaledTime = 0;
    static inline float unscaledDeltaTime = 0;
    // Game time that fixed steps have consumed; runs in steps of fixedDeltaTime.
    static inline float fixedTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    // Longest game time one frame may consume, so a stall does not snowball into many fixed steps.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline std::int64_t frameCount = 0;
    static inline bool inFixedStep = false;

    // Double-precision twins for accumulation; the floats above are derived from these.
    static inline double timeAsDouble = 0;
    static inline double unscaledTimeAsDouble = 0;

    static void Reset();
};

} // namespace engine
