/*
 * Drives the character through its scene and checks how stairs, side length, stage, input and
 * boost act on one another. Tests set up a stage, a length and sometimes a hand-made chain of
 * rows, then either call a single method to isolate it or run frames to see the whole order of
 * work. Length is the shared resource: steps up and direct changes alter it, the module stacks and
 * the drawn length follow it, and reaching zero ends the run. Feedback and finish events are
 * logged so that their order and number can be compared.
 */
#include <doctest/doctest.h>

#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "tests/game/character/CharacterFixture.h"

using namespace engine;
using namespace testing;

TEST_CASE_FIXTURE(CharacterFixture,
                  "walking a module of steps 1, 0, 2, -3 from height 5 pays 1 and 2 modules") {
    Load();
    // Pairs are z first, then height. The far row at 100 keeps a next row available after the last
    // one that matters.
    std::vector<Stair*> rows = Chain({{0, 5}, {2, 6}, {4, 6}, {6, 8}, {8, 5}, {100, 5}});
    SetLength(10);
    character->transform()->SetPosition({0, 5, 0});
    character->SetStairCurrent(rows[0]);
    manager->gameStage = Stage::Play;

    std::vector<std::pair<float, float>> reached; // height, side length on each new row
    Stair* last = rows[0];
    while (Position().z < 8.1f) { // short of passing the row at 8
        Frames(1);
        // Only a change of row is recorded. A row skipped within one frame would be missing from
        // the list and fail the comparison below.
        if (character->StairCurrent() == last) continue;
        last = character->StairCurrent();
        reached.emplace_back(Position().y, character->SideLength());
        CHECK(character->sideLengthVisual <= character->SideLength()); // the drawn height drops at once
    }
    // From 10, the step of 1 leaves 9, the level row leaves 9, the step of 2 leaves 7, and the
    // drop of 3 costs nothing.
    CHECK(reached == std::vector<std::pair<float, float>>{{6, 9}, {6, 9}, {8, 7}, {5, 7}});
    CHECK(Side(0).ModuleCount() == 7);
    CHECK(Side(1).ModuleCount() == 7);
}

TEST_CASE_FIXTURE(
    CharacterFixture,
    "a rise above 0.2 is a step: it costs its whole part, counts in the bonus and plays the row's feedback") {
    struct Case {
        float rise;
        Stage stage;
        float lengthBefore;
        float lengthAfter;
        int multiplier;
        std::vector<Feedback> played;
    };
    // A rise of 0.21 has a whole part of 0, so it costs nothing yet still counts as a step; 2.9
    // costs 2. Reaching 0 adds the wall failure in Play but not in Bonus, and a drop of 3 is no
    // step at all.
    const Case cases[] = {
        {0.2f, Stage::Play, 4, 4, 0, {}},
        {0.21f, Stage::Play, 4, 4, 0, {Feedback::ModuleLost}},
        {0.21f, Stage::Bonus, 4, 4, 1, {Feedback::BonusStair}},
        {0.5f, Stage::Play, 4, 4, 0, {Feedback::ModuleLost}},
        {1, Stage::Play, 4, 3, 0, {Feedback::ModuleLost}},
        {2.9f, Stage::Bonus, 4, 2, 1, {Feedback::BonusStair}},
        {1, Stage::Play, 1, 0, 0, {Feedback::ModuleLost, Feedback::FailWall}},
        {1, Stage::Bonus, 1, 0, 1, {Feedback::BonusStair}},
        {-3, Stage::Play, 4, 4, 0, {}},
    };
    Load();
    for (const Case& c : cases) {
        CAPTURE(c.rise);
        CAPTURE(static_cast<int>(c.stage));
        std::vector<Stair*> rows = Chain({{0, 0}, {1, c.rise}, {100, c.rise}});
        // More than 0.2 past row 0, so row 1 becomes current, but not yet past row 1 itself.
        character->transform()->SetPosition({0, 0, 0.5f});
        character->SetStairCurrent(rows[0]);
        // Feedback is held back for a row that has already played it, so every case starts with no
        // row remembered.
        character->stairLastFeedback = nullptr;
        SetLength(c.lengthBefore);
        // No case ends at 9, so the last check can tell whether the step wrote the drawn length or
        // left it alone.
        character->sideLengthVisual = 9;
        manager->gameStage = c.stage;
        Coin::scoreMultiplier = 0;
        feedback->played.clear();

        // Called directly rather than through a frame, so the run's own movement does not shift
        // the character between setup and checks.
        character->UpdateStairs();
        CHECK(character->StairCurrent() == rows[1]);
        CHECK(Near(Position().y, c.rise));
        CHECK(character->SideLength() == c.lengthAfter);
        CHECK(Coin::scoreMultiplier == c.multiplier);
        CHECK(feedback->played == c.played);
        const bool step = c.rise > 0.2f;
        CHECK(character->sideLengthVisual == (step ? c.lengthAfter : 9.0f));
    }
}

TEST_CASE_FIXTURE(CharacterFixture, "the walk stops at the end of the chain and on rows not yet passed") {
    Load();
    std::vector<Stair*> rows = Chain({{0, 0}, {1, 0}});
    character->SetStairCurrent(rows[0]);
    character->transform()->SetPosition({0, 0, 1.2f}); // exactly 0.2 past row 1: not passed
    character->UpdateStairs();
    CHECK(character->StairCurrent() == rows[1]);
    // Far beyond the last row there is no next one to move to; the current row must stay the last
    // row and not become null.
    character->transform()->SetPosition({0, 0, 50});
    character->UpdateStairs();
    CHECK(character->StairCurrent() == rows[1]);
}

TEST_CASE_FIXTURE(CharacterFixture,
                  "running out of modules defeats in Play at once and wins on the bonus staircase") {
    Load();
    Animator* animator = character->characterAnimator.get();
    REQUIRE(animator);

    // Doctest runs the body again from the top for each subcase, so every stage below starts with
    // a freshly loaded scene.
    SUBCASE("play") {
        FinishLog finishes;
        manager->gameStage = Stage::Play;
        character->SetSideLength(-0.5f); // not clamped when set
        CHECK(character->SideLength() == -0.5f);
        // The negative length survives until this frame, which sets it to 0, ends the run and
        // raises the event, all in the same frame.
        Frames(1);
        REQUIRE(finishes.seen.size() == 1);
        CHECK(finishes.seen[0].LevelResult == LevelResult::Failed);
        CHECK(finishes.seen[0].TotalScore == 0);
        CHECK(finishes.frames[0] == Time::frameCount);
        CHECK(character->SideLength() == 0);
        CHECK(manager->gameStage == Stage::Summary);
        CHECK(animator->IsInState("Fall"));
        CHECK(character->feetHeight == 1);
        // The length stays at 0 after the defeat, so running on shows that the finish is raised
        // once and not every frame.
        RunFor(2);
        CHECK(finishes.seen.size() == 1);
    }
    SUBCASE("bonus") {
        FinishLog finishes;
        manager->gameStage = Stage::Bonus;
        character->SetSideLength(0);
        Frames(1);
        CHECK(manager->gameStage == Stage::Summary);
        CHECK(animator->IsInState("Jump"));
        // The win lowers the feet to 0.2 and hides the board, whereas the defeat above leaves the
        // feet at height 1.
        CHECK(character->feetHeight == doctest::Approx(0.2));
        CHECK_FALSE(character->board->gameObject()->activeSelf());
        CHECK(Near(character->feet[0]->localPosition().y, 0.2f));
        CHECK(finishes.seen.empty());
        // On the bonus staircase the stage changes at once but the event comes later: none after
        // the first frame, exactly one by now.
        RunFor(1.1);
        REQUIRE(finishes.seen.size() == 1);
        CHECK(finishes.seen[0].LevelResult == LevelResult::Completed);
    }
    SUBCASE("home screen: no check") {
        character->SetSideLength(0);
        Frames(3);
        CHECK(manager->gameStage == Stage::HomeScreen);
        CHECK(character->board->gameObject()->activeSelf());
    }
}

TEST_CASE_FIXTURE(CharacterFixture,
                  "a step that uses up the length fails on the wall and defeats in the next frame") {
    Load();
    FinishLog finishes;
    std::vector<Stair*> rows = Chain({{0, 0}, {0.3f, 1}, {100, 1}});
    SetLength(1);
    character->SetStairCurrent(rows[0]);
    // Already more than 0.2 past row 0, so the very next frame climbs row 1 and spends the only
    // unit of length.
    character->transform()->SetPosition({0, 0, 0.25f});
    manager->gameStage = Stage::Play;
    Frames(1); // climbs row 1
    CHECK(character->StairCurrent() == rows[1]);
    CHECK(feedback->played == std::vector<Feedback>{Feedback::ModuleLost, Feedback::FailWall});
    CHECK(manager->gameStage == Stage::Play);
    Frames(1);
    CHECK(manager->gameStage == Stage::Summary);
    CHECK(finishes.seen.size() == 1);
}

TEST_CASE_FIXTURE(CharacterFixture,
                  "length feedback plays at most once per row, and the stack keeps the whole part") {
    Load();
    std::vector<Stair*> rows = Chain({{0, 0}, {8, 0}});
    manager->gameStage = Stage::Play;
    character->SetStairCurrent(rows[0]);

    // The scene starts with length 4, so this is a gain of half a unit.
    character->SetSideLength(4.5f); // first pickup of the pair
    character->SetSideLength(5);    // second pickup, same row
    character->SetSideLength(4.5f); // an obstacle, same row
    CHECK(feedback->played == std::vector<Feedback>{Feedback::ModuleAdded});
    CHECK(Side(0).ModuleCount() == 5); // 4.5 -> 5 added the fifth
    // A loss plays no second feedback on this row, but the stack still has to shrink, and this
    // frame does it.
    Frames(1);
    CHECK(Side(0).ModuleCount() == 4); // trimmed to the whole part of 4.5

    // A new row allows one feedback again.
    character->SetStairCurrent(rows[1]);
    // A value far from any real length here, so the check below shows that the loss overwrites it.
    character->sideLengthVisual = 7;
    character->SetSideLength(4);
    CHECK(feedback->played == std::vector<Feedback>{Feedback::ModuleAdded, Feedback::ModuleLost});
    CHECK(character->sideLengthVisual == 4.5f); // the length before this loss
    // This gain falls on the row that has just played its loss, so the log stays at two entries.
    character->SetSideLength(4.5f);
    CHECK(feedback->played.size() == 2);
}

TEST_CASE_FIXTURE(CharacterFixture, "a loss outside Play plays the bonus stair feedback") {
    Load();
    std::vector<Stair*> rows = Chain({{0, 0}, {8, 0}, {16, 0}, {24, 0}});
    const Stage stages[] = {Stage::HomeScreen, Stage::Play, Stage::Bonus, Stage::Summary};
    // Matched by index with the stages above; only Play has a loss feedback of its own.
    const Feedback expected[] = {Feedback::BonusStair, Feedback::ModuleLost, Feedback::BonusStair,
                                 Feedback::BonusStair};
    for (int i = 0; i < 4; ++i) {
        manager->gameStage = stages[i];
        // Each stage gets its own row, because a row that has played once would stay silent for
        // the next stage.
        character->SetStairCurrent(rows[static_cast<std::size_t>(i)]);
        feedback->played.clear();
        // Four losses of 0.5 take the length from 4 to 2, so it never runs out.
        character->SetSideLength(character->SideLength() - 0.5f);
        CHECK(feedback->played == std::vector<Feedback>{expected[i]});
    }
}

TEST_CASE_FIXTURE(CharacterFixture,
                  "the visual length moves 0.1 per physics step and settles just below or at the length") {
    struct Case {
        float from, to;
        int steps;
        float after; // after `steps`
    };
    // Five steps of 0.1 cover half a unit either way. The target 4.05 is less than one step above
    // 4, so the drawn length stays at 4.0 instead of ending beyond it.
    const Case cases[] = {
        {4, 5, 5, 4.5f}, {5, 4, 5, 4.5f}, {4, 4.5f, 3, 4.3f}, {4, 4.05f, 1, 4.0f}, {0, 0.3f, 2, 0.2f},
    };
    Load();
    for (const Case& c : cases) {
        CAPTURE(c.from);
        CAPTURE(c.to);
        character->SetSideLength(c.to); // no row: no feedback touches the visual length
        character->sideLengthVisual = c.from;
        for (int i = 0; i < c.steps; ++i)
            character->FixedUpdate();
        CHECK(Near(character->sideLengthVisual, c.after));
        // Thirty more steps cover 3 units, more than any case has left to go.
        for (int i = 0; i < 30; ++i)
            character->FixedUpdate();
        // Checked over several steps, since a value that swings around the target would pass a
        // single check by luck.
        for (int i = 0; i < 10; ++i) {
            character->FixedUpdate();
            CHECK(character->sideLengthVisual > c.to - 0.1f);
            CHECK(character->sideLengthVisual <= c.to);
        }
    }
}

TEST_CASE_FIXTURE(
    CharacterFixture,
    "the split is clamped to 0.5..3.5 and capped by the side length, the top sits on the sides") {
    struct Case {
        float committed, delta, length;
        float split, topAboveFeet;
    };
    // The top forms a right triangle with a foot: its height is the root of length squared minus
    // split squared. 1 + 5 is clamped to 3.5, and 1 - 3 to 0.5. The length cap comes after the
    // clamp, so length 0.3 gives a split of 0.3, below the usual minimum.
    const Case cases[] = {
        {1, 0, 4, 1, std::sqrt(15.0f)},
        {1, 5, 10, 3.5f, std::sqrt(100 - 12.25f)},
        {1, -3, 4, 0.5f, std::sqrt(16 - 0.25f)},
        {3, 0, 2, 2, 0.1f},       // a split equal to the length: the top 0.1 above the feet
        {1, 0, 0.3f, 0.3f, 0.1f}, // a short character keeps its feet within its sides
    };
    Load();
    for (const Case& c : cases) {
        CAPTURE(c.committed);
        CAPTURE(c.delta);
        CAPTURE(c.length);
        SetLength(c.length);
        CHECK(character->UpdateSplit(c.committed, c.delta) == doctest::Approx(c.split));
        // The feet mirror each other around the middle and rest at the feet height of 1, which is
        // also why 1 is added to the top below.
        CHECK(Near(character->feet[0]->localPosition(), {-c.split, 1, 0}));
        CHECK(Near(character->feet[1]->localPosition(), {c.split, 1, 0}));
        CHECK(character->top->localPosition().y == doctest::Approx(1 + c.topAboveFeet));
    }

    // Each side spans the visual length from the top to its foot, and the foot's contact box is on it.
    SetLength(4);
    character->UpdateSplit(1.5f, 0);
    for (int i = 0; i < 2; ++i) {
        CAPTURE(i);
        Vector3 foot = character->feet[static_cast<std::size_t>(i)]->position();
        // A side runs along its own z axis from the top, so 4 units along it must land on the
        // foot.
        CHECK(Near(Side(i).transform()->TransformPoint({0, 0, 4}), foot));
        CharacterSideModule* last = Side(i).LastModule();
        REQUIRE(last);
        // A module's origin is the middle of its unit, so its end is 0.5 further on: the fourth
        // sits at 3.5 and ends at 4.
        CHECK(Near(last->transform()->TransformPoint({0, 0, 0.5f}), foot)); // the stack ends at the foot
        CHECK(Near(last->transform()->TransformPoint(last->contact->center()), foot));
    }
}

TEST_CASE_FIXTURE(CharacterFixture,
                  "a drag spreads the feet by one unit per 100 pixels from the committed split") {
    Load();
    SetLength(10);
    manager->gameStage = Stage::Play;
    // Press and move are fed in separate frames so that the press position is taken as the origin
    // before the pointer travels. The pointer is still down on return; the caller has to release
    // it.
    auto drag = [](Vector2 from, Vector2 to) {
        Input::FeedPointerPress(from);
        Frames(1);
        Input::FeedPointerMove(to);
        Frames(1);
    };
    struct Case {
        Vector2 from, to;
        float held;      // split while held
        float committed; // after release
    };
    // The cases build on each other, so their order matters. Starting from 1, 150 pixels give 2.5;
    // 800 more would give 10.5 and stop at 3.5; 100 back give 2.5; 800 back stop at 0.5.
    const Case cases[] = {
        {{500, 300}, {650, 900}, 2.5f, 2.5f}, // vertical travel is ignored
        {{100, 100}, {900, 100}, 3.5f, 3.5f}, // beyond 3.5 commits 3.5
        {{400, 100}, {300, 100}, 2.5f, 2.5f}, // the next drag starts from there
        {{800, 100}, {0, 100}, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        CAPTURE(c.to.x);
        float before = character->SplitSize();
        drag(c.from, c.to);
        CHECK(character->Split() == doctest::Approx(c.held));
        CHECK(character->SplitSize() == before); // not committed while held
        // The release takes effect in the following frame, which moves the dragged amount into the
        // committed split and clears the delta.
        Input::FeedPointerRelease(c.to);
        Frames(1);
        CHECK(character->SplitSize() == doctest::Approx(c.committed));
        CHECK(character->SplitSizeDelta() == 0);
        CHECK(character->feet[1]->localPosition().x == doctest::Approx(c.committed));
    }

    // A short character commits no more than its length.
    SetLength(2);
    // From 0.5, 300 pixels ask for 3.5, but the length of 2 is the tighter limit.
    drag({0, 0}, {300, 0});
    Input::FeedPointerRelease({300, 0});
    Frames(1);
    CHECK(character->SplitSize() == doctest::Approx(2));

    // Outside Play and Bonus input is ignored.
    manager->gameStage = Stage::Summary;
    drag({0, 0}, {100, 0});
    Input::FeedPointerRelease({100, 0});
    Frames(1);
    CHECK(character->SplitSize() == doctest::Approx(2));
}

TEST_CASE_FIXTURE(
    CharacterFixture,
    "the character moves by stage: run speed plus boost in Play, bonus speed in Bonus, none otherwise") {
    struct Case {
        Stage stage;
        float boost;
        float z; // after one frame of one physics step
    };
    const float dt = Time::fixedDeltaTime;
    // With the boost the speed is 10 + 8 - 0.04 = 17.96. Bonus moves at 16 although a boost of 8
    // is set, so the boost adds nothing there.
    const Case cases[] = {
        {Stage::Play, 0, 10 * dt},
        {Stage::Play, 8, (10 + 8 - 0.04f) * dt}, // the step decays the boost before the move
        {Stage::Bonus, 8, 16 * dt},
        {Stage::HomeScreen, 0, 0},
        {Stage::Summary, 0, 0},
    };
    Load();
    for (const Case& c : cases) {
        CAPTURE(static_cast<int>(c.stage));
        // Position and boost are both set again for each case, as the previous one has moved the
        // character and may have left some boost.
        character->transform()->SetPosition({0, 0, 0});
        manager->gameStage = c.stage;
        character->speedBoost = c.boost;
        Step();
        CHECK(Position().z == doctest::Approx(c.z));
    }
}

TEST_CASE_FIXTURE(CharacterFixture, "a boost of 8 decays over 200 physics steps with the wind on") {
    Load();
    ParticleEffect* wind = character->particleWind.get();
    REQUIRE(wind);
    SUBCASE("play: the wind stops when the boost has run out") {
        manager->gameStage = Stage::Play;
        character->speedBoost = 8;
        Step();
        CHECK(wind->IsPlaying());
        CHECK(wind->gameObject()->activeSelf());
        // With the step above this makes 200, and 200 times 0.04 is the whole boost of 8. Rounding
        // may leave a trace, hence the tolerance.
        Step(199);
        CHECK(character->speedBoost == doctest::Approx(0).epsilon(1e-4));
        CHECK(wind->IsPlaying());
        // The wind is stopped by the step after the boost has run out, not by the one that uses up
        // the last of it.
        Step();
        CHECK(character->speedBoost == 0);
        CHECK_FALSE(wind->IsPlaying());
        CHECK_FALSE(wind->gameObject()->activeSelf());
    }
    SUBCASE("a boost while one runs restarts it at 8") {
        manager->gameStage = Stage::Play;
        character->speedBoost = 8;
        Step(100);
        // After 100 steps 4 is left. Writing 8 replaces that, so another full 200 steps follow
        // before the wind stops.
        character->speedBoost = 8;
        Step(200);
        CHECK(wind->IsPlaying());
        Step();
        CHECK_FALSE(wind->IsPlaying());
    }
    SUBCASE("bonus: the wind always shows") {
        manager->gameStage = Stage::Bonus;
        Step();
        CHECK(wind->IsPlaying());
        character->speedBoost = 0.08f;
        // A boost of 0.08 lasts two steps; the other three would show the wind being stopped if
        // Bonus allowed it.
        Step(5);
        CHECK(character->speedBoost == 0);
        CHECK(wind->IsPlaying());
    }
    SUBCASE("summary: a boost's wind is not stopped afterwards") {
        manager->gameStage = Stage::Summary;
        character->speedBoost = 0.08f;
        // Two steps use up the boost and three more pass, yet the wind plays on, unlike in Play.
        Step(5);
        CHECK(character->speedBoost == 0);
        CHECK(wind->IsPlaying());
    }
}
