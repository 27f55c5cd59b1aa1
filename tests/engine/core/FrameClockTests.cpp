/*
 * Checks how Runtime divides frames into 0.02 s fixed steps and what Time reads inside each hook.
 * Stepper records the clock as it sees it, and both it and PhysicsStandIn write to the shared
 * Journal, so the order of calls can be compared as one list. The second test feeds single odd
 * frames to check the cap and the time scale.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;
using testing::Journal;

namespace {

struct TimeSeen {
    float deltaTime, time;
    bool inFixedStep;
};

TimeSeen Now() {
    return {Time::deltaTime, Time::time, Time::inFixedStep};
}

class Stepper : public Behaviour {
public:
    std::vector<TimeSeen> fixed, updates;
    void FixedUpdate() override {
        fixed.push_back(Now());
        Journal().push_back("FixedUpdate");
    }
    void Update() override {
        updates.push_back(Now());
        Journal().push_back("Update");
    }
};

class PhysicsStandIn : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Physics; }
    void FixedStep() override { Journal().push_back("FixedStep"); }
};

} // namespace

TEST_CASE_FIXTURE(
    testing::EngineFixture,
    "a fixed step reads the step's time, then FixedStep follows, and Update reads the frame's") {
    PhysicsStandIn physics;
    // The system is a local handed over by address, so it has to be removed before the test
    // returns.
    Runtime::AddSystem(&physics);
    Stepper* stepper = GameObject::Create("stepper")->AddComponent<Stepper>();
    // The journal is static and outlives each test, so older lines must go before the order is
    // compared.
    Journal().clear();
    // Game time reaches 0.0167, 0.0333 and 0.05 s, so the steps due at 0.02 and 0.04 fall in the
    // second and third frames.
    Frames(3); // 1/60 s frames: no step, then one step in each of the next two frames
    Runtime::RemoveSystem(&physics);

    CHECK(Journal() == std::vector<std::string>{"Update", "FixedUpdate", "FixedStep", "Update", "FixedUpdate",
                                                "FixedStep", "Update"});
    REQUIRE(stepper->fixed.size() == 2);
    for (std::size_t i = 0; i < stepper->fixed.size(); ++i) {
        CAPTURE(i);
        CHECK(stepper->fixed[i].deltaTime == doctest::Approx(0.02));
        CHECK(stepper->fixed[i].time == doctest::Approx(0.02 * static_cast<double>(i + 1)));
        CHECK(stepper->fixed[i].inFixedStep);
    }
    REQUIRE(stepper->updates.size() == 3);
    for (std::size_t i = 0; i < stepper->updates.size(); ++i) {
        CAPTURE(i);
        CHECK(stepper->updates[i].deltaTime == doctest::Approx(1.0 / 60));
        CHECK(stepper->updates[i].time == doctest::Approx(static_cast<double>(i + 1) / 60));
        CHECK_FALSE(stepper->updates[i].inFixedStep);
    }
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "one frame's game time and fixed steps follow the scale and the cap") {
    struct Case {
        const char* what;
        double frameSeconds;
        float timeScale;
        double gameSeconds;
        std::size_t steps;
    };
    // The step count is game time over 0.02, rounded down: 1/3 s gives 16.67 and so 16, while 0.1
    // s at scale 2 gives 10.
    const Case cases[] = {
        {"a stall is capped at a third of a second", 2.0, 1, 1.0 / 3, 16},
        {"a doubled scale doubles the steps", 0.1, 2, 0.2, 10},
        {"a frozen scale takes no step", 0.5, 0, 0, 0},
        {"a negative frame counts as none", -1.0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // The times below are measured from zero, so no case may inherit the clock of the one
        // before.
        Runtime::Reset();
        Stepper* stepper = GameObject::Create("stepper")->AddComponent<Stepper>();
        Frames(1, 0); // starts the stepper without moving the clock
        Time::timeScale = c.timeScale;
        Frames(1, c.frameSeconds);
        CHECK(Time::time == doctest::Approx(c.gameSeconds));
        CHECK(stepper->fixed.size() == c.steps);
        // Unscaled time takes the whole 2 s stall, without cap or scale, but a negative frame adds
        // nothing.
        CHECK(Time::unscaledTime == doctest::Approx(c.frameSeconds < 0 ? 0 : c.frameSeconds));
    }
}
