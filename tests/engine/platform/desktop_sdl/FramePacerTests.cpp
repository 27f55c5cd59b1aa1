/*
 * Feeds FramePacer made-up times, so no test sleeps or depends on the machine. AfterPresent takes
 * the current time, the target rate, the display's frame period and whether vsync is on, and
 * returns how long to sleep. One pacer keeps its schedule and its count of fast frames between
 * calls, so the order of calls is part of each case.
 */
#include <doctest/doctest.h>

#include <vector>

#include "engine/platform/desktop_sdl/FramePacer.h"

using engine::FramePacer;

namespace {

constexpr double Frame60 = 1.0 / 60.0;

} // namespace

TEST_CASE("without vsync the pacer sleeps to an absolute schedule at the target rate") {
    struct Step {
        double now;
        int rate;
        double wait;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Waits are measured to fixed slots and not from the last frame. Starting at 0 the slots are
    // 1/60, 2/60 and so on: at 0.02 the first has passed, so the wait is 0, and at 0.021 the wait
    // runs to 2/60, about 0.0123. At 1.0 the pacer is too far behind to catch up, so the slots
    // restart from there.
    for (const Case& c : {
             Case{"the first frame starts the schedule, the next ones keep to it",
                  {{0, 60, 0}, {0.005, 60, Frame60 - 0.005}, {Frame60 + 0.002, 60, Frame60 - 0.002}}},
             Case{"a sleep that overshot is taken back from the next one",
                  {{0, 60, 0}, {0.001, 60, Frame60 - 0.001}, {Frame60 + 0.004, 60, Frame60 - 0.004}}},
             Case{"a slightly late frame does not sleep and the schedule holds",
                  {{0, 60, 0}, {0.02, 60, 0}, {0.021, 60, 2 * Frame60 - 0.021}}},
             Case{"a frame over a whole period late restarts the schedule",
                  {{0, 60, 0}, {1.0, 60, 0}, {1.004, 60, Frame60 - 0.004}}},
             Case{"a new target rate applies from the next frame",
                  {{0, 60, 0}, {0.001, 60, Frame60 - 0.001}, {Frame60, 30, 1.0 / 30.0}}},
             Case{"no target rate means no sleep", {{0, 0, 0}, {0.001, 0, 0}}},
         }) {
        CAPTURE(c.name);
        FramePacer pacer;
        for (const Step& s : c.steps) {
            CAPTURE(s.now);
            CHECK(pacer.AfterPresent(s.now, s.rate, Frame60, false) == doctest::Approx(s.wait));
        }
    }
}

TEST_CASE("with vsync the pacer sleeps only once the swaps are seen not to wait") {
    SUBCASE("swaps that wait for the display are never paced") {
        FramePacer pacer;
        for (int i = 0; i < 100; ++i)
            CHECK(pacer.AfterPresent(i * Frame60, 60, Frame60, true) == 0);
        CHECK_FALSE(pacer.vsyncIneffective());
    }
    SUBCASE("a few fast frames in a row are not enough; a run of them starts pacing") {
        FramePacer pacer;
        double now = 0;
        // The first call has no earlier frame to compare with, so this many calls give one fast
        // gap fewer than pacing needs.
        for (int i = 0; i < FramePacer::FastFramesBeforePacing; ++i, now += 0.001)
            CHECK(pacer.AfterPresent(now, 60, Frame60, true) == 0);
        CHECK_FALSE(pacer.vsyncIneffective());
        // One slow frame resets the count.
        now += Frame60;
        CHECK(pacer.AfterPresent(now, 60, Frame60, true) == 0);
        for (int i = 0; i < FramePacer::FastFramesBeforePacing - 1; ++i)
            CHECK(pacer.AfterPresent(now += 0.001, 60, Frame60, true) == 0);
        CHECK_FALSE(pacer.vsyncIneffective());
        // This gap completes the run and sets the flag, but the call itself returns 0 because it
        // starts the schedule; the first real sleep comes from the next call, 0.001 later.
        CHECK(pacer.AfterPresent(now += 0.001, 60, Frame60, true) == 0);
        CHECK(pacer.vsyncIneffective());
        CHECK(pacer.AfterPresent(now += 0.001, 60, Frame60, true) == doctest::Approx(Frame60 - 0.001));
    }
}
