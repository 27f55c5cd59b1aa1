// The built-in player's choice of split from the rows right ahead of the character: safety first,
// then what the row offers, then the least movement.
#include <doctest/doctest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "src/level/TrackLayout.h"
#include "tests/game/character/TrackRunFixture.h"

using namespace testing;

namespace {

// A foot (0.4 wide) meets a hole, an obstacle or a pickup (1.1 wide) closer than this to its lane.
constexpr float TouchDistance = 0.2f + 0.55f;

// The comparison is strict: a foot exactly 0.75 from the lane's centre counts as clear of it.
bool Touches(float split, int lane) {
    return std::abs(split - TrackLayout::LaneX(lane)) < TouchDistance;
}

// The top stands at sqrt(length² - split²) above the feet, length 4 here.
float TopHeight(float split) {
    // The split has to stay at 4 or below, or the root is not a number and every comparison with
    // it is false. The gate of 3 needs 16 - split² < 9, so a split above about 2.65.
    return std::sqrt(16 - split * split);
}

// One row ahead and the split the player starts from. fits accepts a range instead of one value,
// so the player may choose freely among good splits; being a plain function pointer, it takes only
// lambdas without captures.
struct Case {
    const char* name;
    LevelModuleDefinition firstModule;
    float currentSplit;
    bool (*fits)(float split);
};

// Lets a table entry set one sequence inline and keep the defaults for the rest of the module.
LevelModuleDefinition With(void (*fill)(LevelModuleDefinition&)) {
    LevelModuleDefinition module;
    fill(module);
    return module;
}

} // namespace

TEST_CASE_FIXTURE(TrackRunFixture, "the player's split keeps the feet safe, then takes what the row offers") {
    // Hole and pickup values are lane bits: 1 is the inner lane, 2 the middle, 4 the outer, so 3
    // blocks both inner lanes. Gate and coin values are not bits here: the gate's 3 is compared
    // with the top's height, the coins' 2 with the split itself.
    const Case cases[] = {
        {"a plain row keeps the split", {}, 2.3f, [](float s) { return std::abs(s - 2.3f) < 0.05f; }},
        {"water in the inner lane", With([](auto& m) { m.holeSequence = {1}; }), 1,
         [](float s) { return !Touches(s, 0); }},
        {"water in the middle lane", With([](auto& m) { m.holeSequence = {2}; }), 2.25f,
         [](float s) { return !Touches(s, 1); }},
        {"water in both inner lanes", With([](auto& m) { m.holeSequence = {3}; }), 1,
         [](float s) { return !Touches(s, 0) && !Touches(s, 1); }},
        {"water in the outer lane", With([](auto& m) { m.holeSequence = {4}; }), 3.5f,
         [](float s) { return !Touches(s, 2); }},
        {"an obstacle in the inner lane", With([](auto& m) { m.obstacleSequence = {1}; }), 0.75f,
         [](float s) { return !Touches(s, 0); }},
        {"saws in the outer lane", With([](auto& m) { m.sawSequence = {1}; }), 3.5f,
         [](float s) { return !Touches(s, TrackLayout::SawLane); }},
        {"a gate of 3 is passed spread", With([](auto& m) { m.gateSequence = {3}; }), 1,
         [](float s) { return TopHeight(s) < 3; }},
        {"a coin pair at 2", With([](auto& m) { m.coinSequence = {2}; }), 1,
         [](float s) { return std::abs(s - 2) < 0.4f; }},
        {"a pickup in the middle lane", With([](auto& m) { m.pickupSequence = {2}; }), 1,
         [](float s) { return std::abs(s - TrackLayout::LaneX(1)) < 0.4f; }},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        // The start height of 4 has to match the 16 in TopHeight. The second module is left at its
        // defaults, so only the first one bears on the choice.
        LoadTrack(Level(4, {c.firstModule, LevelModuleDefinition{}}));
        // The character must stand on the first stair, or the rows right ahead would not be those
        // of the case.
        REQUIRE(character->StairCurrent() == maker->stairFirst.get());
        const float split = AutoPlayer::ChooseSplit(*character, c.currentSplit);
        CAPTURE(split);
        // Checked for every case, as a split can satisfy fits and still lie outside what the
        // controller allows.
        CHECK(split >= CharacterController::SplitMin);
        CHECK(split <= CharacterController::SplitMax);
        CHECK(c.fits(split));
    }
}

TEST_CASE_FIXTURE(TrackRunFixture, "a short character's split stays within its side length") {
    LevelModuleDefinition coinsFarOut;
    coinsFarOut.coinSequence = {3};
    // The coins lie at 3 but the side length is 2, so following them would ask for more than the
    // character can spread. The 1e-4 in the check allows for float rounding.
    LoadTrack(Level(2, {coinsFarOut, LevelModuleDefinition{}}));
    CHECK(AutoPlayer::ChooseSplit(*character, 1) <= 2 + 1e-4f);
}

TEST_CASE_FIXTURE(TrackRunFixture, "a careless run aims a foot at the first water just ahead, and at nothing "
                                   "where there is none") {
    struct WaterCase {
        const char* name;
        std::vector<int> holes; // lane bits of the first module's rows
        int lane;               // the lane aimed at, -1 for none
    };
    // Each entry of holes is one row. The 5 is 1 + 4, inner and outer lane in the same row, and
    // lane 0 is expected; in the last case the first row is dry, so the search has to go on to the
    // second.
    const WaterCase cases[] = {
        {"no water", {0, 0, 0, 0}, -1},
        {"water in the middle lane", {2, 0, 0, 0}, 1},
        {"water in the inner and outer lanes: the inner one comes first", {5, 0, 0, 0}, 0},
        {"water in the outer lane of the second row", {0, 4, 0, 0}, 2},
    };
    for (const WaterCase& c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        LevelModuleDefinition module;
        module.holeSequence = c.holes;
        LoadTrack(Level(4, {module, LevelModuleDefinition{}}));
        float split = -1;
        const bool found = AutoPlayer::FindWaterAhead(*character, split);
        // Covers both outcomes: -1 expects false, any lane from 0 up expects true.
        CHECK(found == (c.lane >= 0));
        // The split is looked at only when water is expected. It need not hit the lane's centre,
        // just come close enough for the foot to touch the water.
        if (c.lane >= 0) CHECK(Touches(split, c.lane));
    }
}
