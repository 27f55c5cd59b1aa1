/*
 * Checks the decoding of a definition's lists into the content of a single row, without building
 * any game objects. Each case fills the lists, calls LevelRowContent::Decode with a row number and
 * compares the fields of the result. One case separates a missing entry from an entry of 0; the
 * other covers lane numbers and lane masks, including values out of range.
 */
#include <doctest/doctest.h>

#include "src/level/LevelRowContent.h"

TEST_CASE("a row beyond a list is absent, which for steps, gates, saws and labels is not 0") {
    LevelModuleDefinition definition;
    definition.stairSequence = {2};
    definition.gateSequence = {0, 3};
    definition.sawSequence = {0, 1};
    definition.labelSequence = {"GO!"};
    definition.colorSequence = {engine::Color::Blue()};

    const LevelRowContent first = LevelRowContent::Decode(definition, 0);
    CHECK(first.step == 2);
    CHECK(first.gateHeight == 0);
    // Compared with == on purpose: this demands an entry that is present and false, whereas the
    // CHECK_FALSE used for missing entries asks whether there is one at all.
    CHECK(first.saws == false);
    // REQUIRE ends the case here if the label is missing, so the dereference that follows cannot
    // touch an empty value.
    REQUIRE(first.label);
    CHECK(*first.label == "GO!");
    REQUIRE(first.color);
    CHECK(*first.color == engine::Color::Blue());

    const LevelRowContent second = LevelRowContent::Decode(definition, 1);
    CHECK_FALSE(second.step);
    CHECK(second.gateHeight == 3);
    CHECK(second.saws == true);
    CHECK_FALSE(second.label);
    CHECK_FALSE(second.color);

    // One row before the start and one past a module's four rows; both must decode as missing
    // instead of reading outside the lists.
    for (int row : {-1, 4}) {
        CAPTURE(row);
        const LevelRowContent outside = LevelRowContent::Decode(definition, row);
        CHECK_FALSE(outside.step);
        CHECK_FALSE(outside.gateHeight);
        CHECK_FALSE(outside.saws);
        // Masks and lane numbers have no separate missing state: they fall back to 0 and NoLane,
        // the same as an entry that marks nothing.
        CHECK(outside.holeLanes == 0);
        CHECK(outside.pickupLane == LevelRowContent::NoLane);
        CHECK_FALSE(outside.HasCoins());
    }
}

TEST_CASE("lane numbers and masks decode to the lanes they mark, and nothing outside them") {
    struct Case {
        int number;
        int lane;
        int mask;
        unsigned lanes;
    };
    // Lane numbers count from 1, so 4 becomes lane 3 and 5 is out of range. Masks pass through as
    // bits, 6 for lanes 1 and 2, and a negative one becomes 0.
    const Case cases[] = {{1, 0, 1, 1u},
                          {4, 3, 6, 6u},
                          {5, LevelRowContent::NoLane, 7, 7u},
                          {0, LevelRowContent::NoLane, 0, 0u},
                          {-2, LevelRowContent::NoLane, -1, 0u}};
    for (const Case& c : cases) {
        CAPTURE(c.number);
        CAPTURE(c.mask);
        LevelModuleDefinition definition;
        definition.pickupSequence = {c.number};
        definition.obstacleSequence = {c.number};
        definition.holeSequence = {c.mask};
        definition.speedBoostSequence = {c.mask};
        definition.rampSequence = {c.mask};
        definition.coinSequence = {static_cast<float>(c.number)};
        const LevelRowContent content = LevelRowContent::Decode(definition, 0);
        CHECK(content.pickupLane == c.lane);
        CHECK(content.obstacleLane == c.lane);
        CHECK(content.holeLanes == c.lanes);
        CHECK(content.speedBoostLanes == c.lanes);
        CHECK(content.rampLanes == c.lanes);
        // Coins only need a value above 0, so 5 still has coins although it names no lane for a
        // pickup.
        CHECK(content.HasCoins() == (c.number > 0));
    }
}
