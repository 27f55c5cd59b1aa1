#pragma once
// The game scene with the shipped key asset and designer values, on a flat level, headless; the
// ads are recorded as in AdsFixture.
#include <memory>
#include <string>

#include "AdsFixture.h"
#include "engine/EngineSystems.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/Resources.h"
#include "src/core/assets/DesignLoader.h"
#include "src/game/SceneIndex.h"
#include "src/level/LevelSet.h"
#include "src/scene/GameScenes.h"

namespace ads_test {

struct AdsSceneFixture : AdsFixture {
    engine::resources_test::ContentFolder restoreRoot;
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::EngineSystems> systems;

    AdsSceneFixture() {
        engine::Resources::SetContentRoot(STILT_CONTENT_DIR);
        std::string error;
        REQUIRE_MESSAGE(DesignLoader::Load(error), error);
        platform.Initialize({});
        systems = std::make_unique<engine::EngineSystems>(false);
        LevelDefinition flat;
        flat.modules = {LevelModuleDefinition{}, LevelModuleDefinition{}};
        LevelSet set;
        set.levels = {flat};
        LevelSet::SetCurrent(set);
        stilt::RegisterGameScenes();
    }
    ~AdsSceneFixture() {
        systems.reset();
        engine::Runtime::Reset();
        platform.Shutdown();
        LevelSet::SetCurrent({});
    }
    AdsSceneFixture(const AdsSceneFixture&) = delete;
    AdsSceneFixture& operator=(const AdsSceneFixture&) = delete;

    void LoadGame() {
        engine::Runtime::LoadScene(SceneIndex::Game);
        Frames(2);
        REQUIRE(engine::Runtime::Find("MediationAds"));
    }
};

// Runs the --ads option for the next scene load.
inline void ConfigureAds(const char* text) {
    AdsOption option;
    std::string error;
    REQUIRE_MESSAGE(AdsOption::Parse(text, option, error), error);
    AdsSetup::Configure(option);
}

} // namespace ads_test
