/*
 * Registers systems of different phases out of order and checks, through the shared journal, the
 * order in which one frame calls their Input step. The phase decides first, and the order of
 * adding settles ties, as with "script" and "player".
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Runtime.h"

using namespace engine;
using testing::Journal;

namespace {

// Writes "<label>" into the journal at every input step of the frame.
class PhasedSystem : public FrameSystem {
public:
    PhasedSystem(std::string label, FramePhase at) : label(std::move(label)), at(at) {}
    FramePhase phase() const override { return at; }
    void Input() override { Journal().push_back(label); }

    std::string label;
    FramePhase at;
};

} // namespace

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "systems run by phase, and in the order they were added within one") {
    PhasedSystem audio("audio", FramePhase::Audio);
    PhasedSystem events("events", FramePhase::UiEvents);
    PhasedSystem input("input", FramePhase::Input);
    PhasedSystem script("script", FramePhase::Feed);
    PhasedSystem player("player", FramePhase::Feed);
    // The input system is listed twice, yet "input" appears once below: adding a system again does
    // not make it run twice.
    for (FrameSystem* system : std::vector<FrameSystem*>{&audio, &events, &input, &script, &player, &input})
        Runtime::AddSystem(system);
    Journal().clear();
    Frames(1);
    CHECK(Journal() == std::vector<std::string>{"script", "player", "input", "events", "audio"});

    Runtime::RemoveSystem(&input);
    CHECK_FALSE(Runtime::HasSystem(&input));
    Journal().clear();
    Frames(1);
    CHECK(Journal() == std::vector<std::string>{"script", "player", "events", "audio"});
    // The systems are locals of this test, so they leave the runtime before they go out of scope.
    for (FrameSystem* system : std::vector<FrameSystem*>{&audio, &events, &script, &player})
        Runtime::RemoveSystem(system);
}
