// Whole runs of the real game scene, headless and without input, on small levels of their own.
#include <doctest/doctest.h>

#include <optional>

#include "engine/EngineSystems.h"
#include "engine/core/EngineFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "src/character/CharacterController.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/LevelLoader.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelModule.h"
#include "src/level/LevelSet.h"
#include "src/scene/GameScenes.h"

using namespace engine;
using Stage = GameManager::GameStage;

namespace {

struct Finishes {
    static inline std::vector<std::pair<LevelFinished, std::int64_t>> seen;
    static void On(const LevelFinished& e) { seen.emplace_back(e, Time::frameCount); }
};

// The game scene on a level set whose only level is `level`, with the shipped bonus and finish.
struct RunFixture : testing::EngineFixture {
    std::unique_ptr<EngineSystems> systems;
    RunFixture() {
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        AssetDatabase::Clear();
        std::string error;
        REQUIRE_MESSAGE(DesignLoader::Load(error), error);
        PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        systems = std::make_unique<EngineSystems>(false);
        stilt::RegisterGameScenes();
        Finishes::seen.clear();
        LevelFinished::AddListener<&Finishes::On>();
    }
    ~RunFixture() {
        LevelFinished::RemoveListener<&Finishes::On>();
        systems.reset();
        Runtime::Reset();
        AssetDatabase::Clear();
        LevelSet::SetCurrent({});
    }
    // The level is `module` and a flat one, then the finish: the shipped one unless given.
    void Play(LevelModuleDefinition module, std::optional<LevelModuleDefinition> finish = {}) {
        LevelSet set;
        std::string error;
        REQUIRE_MESSAGE(LevelLoader::LoadShipped(set, error), error);
        LevelDefinition level;
        level.modules = {module, LevelModuleDefinition{}};
        set.levels = {level};
        if (finish) set.finish = *finish;
        LevelSet::SetCurrent(set);
        Runtime::LoadScene(SceneIndex::Game);
        Frames(2);
        LevelStartRequested::Raise(0);
    }
    // Runs until the stage machine leaves `stage`; returns the frame it changed in.
    static std::int64_t RunWhile(Stage stage, double limit = 60) {
        double end = Time::timeAsDouble + limit;
        while (GameManager::instance->gameStage == stage && Time::timeAsDouble < end)
            Runtime::Frame(1.0 / 60.0);
        return Time::frameCount;
    }
};

} // namespace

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
    CHECK(finished.TotalScore == 0);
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
