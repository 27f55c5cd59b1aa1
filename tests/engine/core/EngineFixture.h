#pragma once
// Starts every test from a blank world with a fixed 1/60 s frame.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace testing {

struct EngineFixture {
    EngineFixture() { engine::Runtime::Reset(); }
    ~EngineFixture() { engine::Runtime::Reset(); }

    static void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            engine::Runtime::Frame(dt);
    }
    // Runs frames until `seconds` of real time have passed.
    static void RunFor(double seconds, double dt = 1.0 / 60.0) {
        double end = engine::Time::unscaledTimeAsDouble + seconds - 1e-9;
        while (engine::Time::unscaledTimeAsDouble < end)
            engine::Runtime::Frame(dt);
    }
};

// A shared journal the probe behaviours write their hooks into.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

} // namespace testing
