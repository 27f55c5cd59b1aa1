/*
 * Rides the character over short tracks that the level builder makes from a test's own rows, and
 * checks what each kind of row does to its height, side length, stage and colours. A case loads a
 * track, calls Run to start the level and fix the foot spread, moves on with RunTo, and then reads
 * the character, the builder and the game stage. RunTo also stops once the stage is no longer
 * Play, so a case that expects survival has to check the stage or the length itself.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "src/level/LevelModuleRow.h"
#include "tests/game/character/TrackRunFixture.h"

using namespace engine;
using namespace testing;

TEST_CASE_FIXTURE(TrackRunFixture,
                  "the level's start height reaches the character before it starts, silently") {
    // The heights rise and then fall, so a length left over from the previous track cannot pass
    // for the new one.
    for (int startHeight : {4, 6, 2}) {
        CAPTURE(startHeight);
        LoadTrack(Level(startHeight, {LevelModuleDefinition{}}));
        Frames(30); // on the home screen
        CHECK(character->SideLength() == startHeight);
        // The visual length must match at once too: a model still growing towards its start height
        // would fail here.
        CHECK(character->sideLengthVisual == startHeight);
        CHECK(Side(0).ModuleCount() == startHeight);
        CHECK(Side(1).ModuleCount() == startHeight);
        CHECK(feedback->played.empty());
    }
}

TEST_CASE_FIXTURE(
    TrackRunFixture,
    "on a built track the character climbs 5, then 1, 0, 2, -3, paying per side and shedding modules") {
    LevelModuleDefinition up;
    up.stairSequence = {0, 0, 0, 5};
    LevelModuleDefinition steps;
    steps.stairSequence = {1, 0, 2, -3};
    // Each side pays for what it climbs: 12 - 5 leaves 7 on the first module, then 1, 0 and 2
    // leave 4. The drop of 3 gives nothing back.
    LoadTrack(Level(12, {up, steps, LevelModuleDefinition{}}));
    CHECK(character->SideLength() == 12);
    CHECK(Side(0).ModuleCount() == 12);
    CHECK(character->StairCurrent() == maker->stairFirst.get());

    Run(1);
    RunTo(8);
    CHECK(Position().y == 5);
    CHECK(character->SideLength() == 7);
    RunTo(16.5f);
    // The height is 5 + 1 + 0 + 2 - 3 = 5 again, so only the side length below shows that the
    // steps were climbed.
    CHECK(Position().y == 5);
    CHECK(character->SideLength() == 4);
    CHECK(Side(0).ModuleCount() == 4);
    CHECK(Side(1).ModuleCount() == 4);
    // 5 + 1 + 2 = 8 modules came off each side, 16 for both.
    CHECK(ShedModules() == 16); // left on the track, under the builder's object

    // The modules left behind stay where they came off while the character rides on.
    std::vector<CharacterSideModule*> shed;
    maker->gameObject()->GetComponentsInChildren(shed, true);
    std::vector<Vector3> at;
    for (CharacterSideModule* module : shed)
        at.push_back(module->transform()->position());
    RunTo(22);
    for (std::size_t i = 0; i < shed.size(); ++i)
        CHECK(Near(shed[i]->transform()->position(), at[i]));
    // Had the stage left Play, RunTo would have stopped early and the positions above would have
    // been compared without the ride.
    CHECK(manager->gameStage == Stage::Play);
}

TEST_CASE_FIXTURE(TrackRunFixture,
                  "the feet meet only their own lane's elements, the top meets the gate bar") {
    struct Case {
        std::string name;
        LevelModuleDefinition row;
        float split;
        float extraLength; // added after the start, to stand on a half length
        bool defeated;
        float length;
    };
    // Each sequence holds one value per row and only the second row is filled. For pickups, holes
    // and boosts a 1 means lane 0 and a 2 means lane 1.
    LevelModuleDefinition pickup0, pickup1, hole0, hole1, boost0, gate2;
    pickup0.pickupSequence = {0, 1, 0, 0};
    pickup1.pickupSequence = {0, 2, 0, 0};
    hole0.holeSequence = {0, 1, 0, 0};
    hole1.holeSequence = {0, 2, 0, 0};
    boost0.speedBoostSequence = {0, 1, 0, 0};
    gate2.gateSequence = {0, 2, 0, 0};
    const Case cases[] = {
        {"pickup pair in lane 0, feet in lane 0", pickup0, 1, 0, false, 5},
        {"pickup pair in lane 1, feet in lane 0", pickup1, 1, 0, false, 4},
        {"pickup pair in lane 1, feet in lane 1", pickup1, 2.25f, 0, false, 5},
        {"hole in lane 0 under the feet", hole0, 1, 0, true, 0},
        {"hole in lane 0 under the feet on a half length", hole0, 1, 0.5f, true, 0},
        {"hole in lane 1 beside the feet", hole1, 1, 0, false, 4},
        {"gate bar at 2.5 meets a tall top", gate2, 1, 0, true, 0},
        {"gate bar at 2.5 passes a low top", gate2, 3.5f, 0, false, 4},
    };
    // Also at a slow device's frame rate (a software renderer takes 0.1-0.2 s a frame): the run
    // moves once a frame but meets the elements at physics steps, so no frame may carry it past one
    // (at 0.2 s it took neither pickup and rode through the bar).
    for (double frameSeconds : {1.0 / 60.0, 0.1, 0.2}) {
        for (const Case& c : cases) {
            CAPTURE(c.name);
            CAPTURE(frameSeconds);
            // A new log for each case, so a finish from the case before is not counted.
            FinishLog finishes;
            LoadTrack(Level(4, {c.row, LevelModuleDefinition{}}));
            // The level takes whole start heights only, so a length of 4.5 has to be set after
            // loading.
            if (c.extraLength != 0) SetLength(4 + c.extraLength);
            Run(c.split);
            RunTo(8, frameSeconds);
            Frames(1, frameSeconds);
            CHECK((manager->gameStage == Stage::Summary) == c.defeated);
            CHECK(finishes.seen.size() == (c.defeated ? 1u : 0u));
            // A survivor ends with its expected length plus the extra; a defeated character ends
            // at 0 whatever it had.
            CHECK(character->SideLength() == c.length + (c.defeated ? 0 : c.extraLength));
        }
    }
}

TEST_CASE_FIXTURE(TrackRunFixture, "a speed boost under a foot sets the boost and the wind") {
    LevelModuleDefinition boost;
    boost.speedBoostSequence = {0, 1, 0, 0};
    LoadTrack(Level(4, {boost, LevelModuleDefinition{}}));
    Run(1);
    // The highest value over the ride is kept, because a single reading at the end could come
    // after the boost has dropped.
    float peak = 0;
    while (Position().z < 8) {
        Frames(1);
        peak = std::max(peak, character->speedBoost);
    }
    CHECK(peak > 7.5f);
    CHECK(character->particleWind->IsPlaying());
}

TEST_CASE_FIXTURE(
    TrackRunFixture,
    "reaching a raised row in Play repaints it when the builder asks, flat rows keep their colour") {
    LevelModuleDefinition step;
    step.stairSequence = {0, 1, 0, 0};
    // Reads the colour of one tile, the first grandchild of the row's floor, so it depends on how
    // the row template nests its tiles.
    auto tileColor = [](const Stair* stair) {
        Transform* tile = stair->levelModuleRow->floor->GetChild(0)->GetChild(0);
        return tile->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->color();
    };
    for (bool paintAfter : {false, true}) {
        CAPTURE(paintAfter);
        LoadTrack(Level(4, {step, LevelModuleDefinition{}}), paintAfter);
        // With the sequence 0, 1, 0, 0 the first stair is flat, the second is the raised one and
        // the third is flat again.
        const Stair* raised = maker->stairFirst->stairNext.get();
        const Stair* flat = raised->stairNext.get();
        const Color raisedBefore = tileColor(raised), flatBefore = tileColor(flat);
        Run(1);
        RunTo(7);
        // Gives the repaint time to run; the fixture blends to red along a curve and not in one
        // step.
        RunFor(0.5);
        // Without paintAfter the colour must be unchanged, with it the colour must differ.
        CHECK((tileColor(raised) == raisedBefore) == !paintAfter);
        if (paintAfter) CHECK(tileColor(raised).r > 0.9f);
        CHECK(tileColor(flat) == flatBefore);
    }
}
