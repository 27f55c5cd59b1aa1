// The ads service in the game scene, with the shipped key asset and designer values.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsSceneFixture.h"

using ads_test::AdsSceneFixture;
using ads_test::ConfigureAds;
using engine::Runtime;
using Lines = std::vector<std::string>;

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
    ConfigureAds("standin:fill=1,load=0.5");
    LoadGame();
    CHECK(AdsSetup::Configuration().rewardedUnitKey.rfind("standin-rewarded-android", 0) == 0);
    RunFor(0.6);
    Request(AdType::Rewarded, "Revive");
    CHECK(Take() == Lines{"Started"});
    // Six seconds outlast the rewarded countdown, so the close is answered Watched as well as
    // Skipped; the frame after Close lets the network deliver both.
    RunFor(6);
    REQUIRE(AdsSetup::StandIn()->Close());
    Frames(1);
    CHECK(Take() == Lines{"Rewarded Watched Revive", "Rewarded Skipped Revive"});

    // The interstitial loaded in the first scene is still there after a reload.
    Runtime::LoadScene(SceneIndex::Game);
    // One frame, not the 0.6 s given to the first load: a new 0.5 s load could not be relied on
    // here, so "Started" means the earlier ad was kept.
    Frames(1);
    Request(AdType::Interstitial, "LevelTransition");
    CHECK(Take() == Lines{"Started"});
}

TEST_CASE_FIXTURE(AdsSceneFixture, "--ads standin:offline answers NoConnection") {
    ConfigureAds("standin:offline");
    LoadGame();
    // No waiting is needed, because being offline is answered at once whatever has been loaded.
    Request(AdType::Rewarded, "GainCurrency");
    CHECK(Take() == Lines{"Rewarded NoConnection GainCurrency"});
}
