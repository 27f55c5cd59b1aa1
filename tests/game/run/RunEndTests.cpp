// Whole runs of the real game scene, headless and without input, on small levels of their own.
#include <doctest/doctest.h>

#include "RunFixture.h"
#include "engine/render/Animator.h"
#include "src/character/CharacterController.h"
#include "src/level/Coin.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelModule.h"

using namespace engine;
using run_test::Finishes;
using run_test::RunFixture;
using Stage = GameManager::GameStage;

TEST_CASE_FIXTURE(RunFixture, "a flat level without input ends Completed one second after the victory") {
    Play(LevelModuleDefinition{});
    RunWhile(Stage::Play);
    REQUIRE(GameManager::instance->gameStage == Stage::Bonus);
    std::int64_t victoryFrame = RunWhile(Stage::Bonus);
    REQUIRE(GameManager::instance->gameStage == Stage::Summary);
    double victoryTime = Time::timeAsDouble;
    CHECK(CharacterController::instance->characterAnimator->IsInState("Jump"));
    CHECK(Finishes::seen.empty());
    RunFor(1.5);
    REQUIRE(Finishes::seen.size() == 1);
    const auto& [finished, frame] = Finishes::seen.front();
    CHECK(finished.LevelResult == LevelResult::Completed);
    // The coins the run took on its way, as the summary pays them.
    CHECK(finished.TotalScore > 0);
    CHECK(finished.TotalScore == Coin::scoreTotal);
    // The routine waits one second of game time: 60 frames of 1/60 s after the victory frame.
    CHECK(frame - victoryFrame == 60);
    CHECK(Time::timeAsDouble - victoryTime > 1.0);
}

TEST_CASE_FIXTURE(RunFixture, "a full-width hole ends the run Failed with score 0 in the frame of the fall") {
    LevelModuleDefinition water;
    water.holeSequence = {0, 7, 0, 0};
    Play(water);
    std::int64_t fallFrame = RunWhile(Stage::Play);
    REQUIRE(GameManager::instance->gameStage == Stage::Summary);
    REQUIRE(Finishes::seen.size() == 1);
    const auto& [finished, frame] = Finishes::seen.front();
    CHECK(finished.LevelResult == LevelResult::Failed);
    CHECK(finished.TotalScore == 0);
    CHECK(frame == fallFrame);
    CHECK(CharacterController::instance->characterAnimator->IsInState("Fall"));
    CHECK(CharacterController::instance->SideLength() == 0);
    // It fell in the water of the first module's second row, not later.
    CHECK(CharacterController::instance->transform()->position().z < 8);
    RunFor(2);
    CHECK(Finishes::seen.size() == 1);
}

TEST_CASE_FIXTURE(RunFixture,
                  "a step in the finish's first row that takes the last modules loses the run, once") {
    LevelModuleDefinition wall;
    wall.stairSequence = {4, 0, 0, 0}; // the whole start length of 4
    Play(LevelModuleDefinition{}, wall);
    std::int64_t lostFrame = RunWhile(Stage::Play);
    REQUIRE(GameManager::instance->gameStage == Stage::Summary);
    // The frame of the defeat still carries the character over the finish line.
    CHECK(CharacterController::instance->transform()->position().z > 2 * LevelModule::Length + 0.3f);
    RunFor(3);
    CHECK(GameManager::instance->gameStage == Stage::Summary);
    REQUIRE(Finishes::seen.size() == 1);
    CHECK(Finishes::seen.front().first.LevelResult == LevelResult::Failed);
    CHECK(Finishes::seen.front().second == lostFrame);
    CHECK(CharacterController::instance->characterAnimator->IsInState("Fall"));
}

TEST_CASE_FIXTURE(RunFixture, "every load of the game scene builds from the installed level set itself") {
    Play(LevelModuleDefinition{});
    const std::shared_ptr<const LevelSet> installed = LevelSet::Shared();
    REQUIRE(LevelMaker::instance);
    CHECK(LevelMaker::instance->levels == installed);
    CHECK(LevelMaker::instance->Level() == &installed->levels.front());
    Runtime::LoadScene(SceneIndex::Game);
    Frames(2);
    CHECK(LevelMaker::instance->levels == installed);
    // The installer, the builder and this test hold it; nothing holds a copy.
    CHECK(installed.use_count() == 3);
}
