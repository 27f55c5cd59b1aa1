// The ads service in the game scene, with the shipped key asset and designer values.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/Resources.h"
#include "src/core/assets/DesignLoader.h"
#include "src/game/SceneIndex.h"
#include "src/level/LevelSet.h"
#include "src/scene/GameScenes.h"

using engine::Runtime;
using Lines = std::vector<std::string>;

namespace {

struct AdsSceneFixture : ads_test::AdsFixture {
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
        Runtime::Reset();
        platform.Shutdown();
        LevelSet::SetCurrent({});
    }
    AdsSceneFixture(const AdsSceneFixture&) = delete;
    AdsSceneFixture& operator=(const AdsSceneFixture&) = delete;

    void LoadGame() {
        Runtime::LoadScene(SceneIndex::Game);
        Frames(2);
        REQUIRE(Runtime::Find("MediationAds"));
    }
};

} // namespace

TEST_CASE_FIXTURE(AdsSceneFixture,
                  "off a phone the shipped keys leave ad units unset: requests count as watched") {
    LoadGame();
    REQUIRE(AdsSetup::StandIn());
    CHECK(AdsSetup::StandIn()->IsInitialized());
    CHECK(AdsSetup::StandIn()->settings().fillRate == doctest::Approx(0.9f));
    Request(AdType::Rewarded, "MultiplyCurrency");
    CHECK(Take() == Lines{"Rewarded Watched MultiplyCurrency"});
}

TEST_CASE_FIXTURE(AdsSceneFixture,
                  "--ads standin shows the stand-in's ads, and its loads survive the next scene") {
    AdsOption option;
    std::string error;
    REQUIRE(AdsOption::Parse("standin:fill=1,load=0.5", option, error));
    AdsSetup::Configure(option);
    LoadGame();
    CHECK(AdsSetup::Configuration().rewardedUnitKey.rfind("standin-rewarded-android", 0) == 0);
    RunFor(0.6);
    Request(AdType::Rewarded, "Revive");
    CHECK(Take() == Lines{"Started"});
    RunFor(6);
    REQUIRE(AdsSetup::StandIn()->Close());
    Frames(1);
    CHECK(Take() == Lines{"Rewarded Watched Revive", "Rewarded Skipped Revive"});

    // The interstitial loaded in the first scene is still there after a reload.
    Runtime::LoadScene(SceneIndex::Game);
    Frames(1);
    Request(AdType::Interstitial, "LevelTransition");
    CHECK(Take() == Lines{"Started"});
}

TEST_CASE_FIXTURE(AdsSceneFixture, "--ads standin:offline answers NoConnection") {
    AdsOption option;
    std::string error;
    REQUIRE(AdsOption::Parse("standin:offline", option, error));
    AdsSetup::Configure(option);
    LoadGame();
    Request(AdType::Rewarded, "GainCurrency");
    CHECK(Take() == Lines{"Rewarded NoConnection GainCurrency"});
}
