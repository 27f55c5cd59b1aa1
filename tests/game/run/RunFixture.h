#pragma once
// The real game scene, headless and without input, on a small level of the test's own with the
// shipped bonus and finish. Every LevelFinished is recorded with the frame it came in.
#include <doctest/doctest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/core/EngineFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/LevelLoader.h"
#include "src/level/LevelSet.h"
#include "src/scene/GameScenes.h"

namespace run_test {

struct Finishes {
    static inline std::vector<std::pair<LevelFinished, std::int64_t>> seen;
    static void On(const LevelFinished& e) { seen.emplace_back(e, engine::Time::frameCount); }
};

struct RunFixture : testing::EngineFixture {
    using Stage = GameManager::GameStage;
    std::unique_ptr<engine::EngineSystems> systems;

    RunFixture() {
        engine::Resources::SetContentRoot(STILT_CONTENT_DIR);
        AssetDatabase::Clear();
        std::string error;
        REQUIRE_MESSAGE(DesignLoader::Load(error), error);
        engine::PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        systems = std::make_unique<engine::EngineSystems>(false);
        stilt::RegisterGameScenes();
        Finishes::seen.clear();
        LevelFinished::AddListener<&Finishes::On>();
    }
    ~RunFixture() {
        LevelFinished::RemoveListener<&Finishes::On>();
        systems.reset();
        engine::Runtime::Reset();
        AssetDatabase::Clear();
        LevelSet::SetCurrent({});
    }
    RunFixture(const RunFixture&) = delete;
    RunFixture& operator=(const RunFixture&) = delete;

    // The level is `module` and a flat one, then the finish: the shipped one unless given.
    void Play(LevelModuleDefinition module, std::optional<LevelModuleDefinition> finish = {}) {
        PlayModules({module, LevelModuleDefinition{}}, std::move(finish));
    }
    // The level is these modules, then the finish.
    void PlayModules(std::vector<LevelModuleDefinition> modules,
                     std::optional<LevelModuleDefinition> finish = {}) {
        Load(std::move(modules), std::move(finish));
        LevelStartRequested::Raise(0);
    }
    // The same, on the home screen.
    static void Load(std::vector<LevelModuleDefinition> modules,
                     std::optional<LevelModuleDefinition> finish = {}) {
        LevelSet set;
        std::string error;
        REQUIRE_MESSAGE(LevelLoader::LoadShipped(set, error), error);
        LevelDefinition level;
        level.modules = std::move(modules);
        set.levels = {level};
        if (finish) set.finish = *finish;
        LevelSet::SetCurrent(set);
        engine::Runtime::LoadScene(SceneIndex::Game);
        Frames(2);
    }
    // Runs until the stage machine leaves `stage`; returns the frame it changed in.
    static std::int64_t RunWhile(Stage stage, double limit = 60) {
        double end = engine::Time::timeAsDouble + limit;
        while (GameManager::instance->gameStage == stage && engine::Time::timeAsDouble < end)
            engine::Runtime::Frame(1.0 / 60.0);
        return engine::Time::frameCount;
    }
    // Presses and releases on the clickable object of that name, as a script's click does, and
    // runs the frame that delivers the click.
    static bool Click(const char* name) {
        std::string error;
        const bool clicked = engine::EventSystem::Current()->ClickByName(name, error);
        if (!clicked) MESSAGE(error);
        Frames(1);
        return clicked;
    }
};

} // namespace run_test
