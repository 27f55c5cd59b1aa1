// Revives in the real game scene: a lost run comes back by currency or by a watched ad, stands
// still for its grace, and can then be won or lost again; a decline ends the level.
#include <doctest/doctest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "src/ads/AdsOption.h"
#include "src/ads/AdsSetup.h"
#include "src/character/CharacterController.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/ReviveDeclined.h"
#include "src/core/events/ReviveUsed.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelModule.h"
#include "src/level/Stair.h"
#include "src/ui/panels/Panel.h"
#include "src/ui/panels/RevivePanel.h"

using namespace engine;
using run_test::Finishes;
using run_test::RunFixture;
using Results = std::vector<LevelResult>;
using Stage = GameManager::GameStage;

namespace {

struct Revives {
    static inline int used = 0, declined = 0;
    static inline std::int64_t usedFrame = -1;
    static void Used(const ReviveUsed&) {
        ++used;
        usedFrame = Time::frameCount;
    }
    static void Declined(const ReviveDeclined&) { ++declined; }
};

struct ReviveFixture : RunFixture {
    ReviveFixture() {
        Revives::used = Revives::declined = 0;
        ReviveUsed::AddListener<&Revives::Used>();
        ReviveDeclined::AddListener<&Revives::Declined>();
        Input::Reset();
        // The policy would cover every other screen.
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    }
    ~ReviveFixture() {
        ReviveUsed::RemoveListener<&Revives::Used>();
        ReviveDeclined::RemoveListener<&Revives::Declined>();
        // The scene's ads service lets go of the network before the network goes.
        Runtime::Reset();
        AdsSetup::Reset();
        Input::Reset();
    }

    // A flat module, one with water in the lanes of `holeLanes` in its second row, a flat one.
    void PlayWater(int holeLanes) {
        LevelModuleDefinition water;
        water.holeSequence = {0, holeLanes, 0, 0};
        PlayModules({LevelModuleDefinition{}, water, LevelModuleDefinition{}});
    }
    // Runs into the water; the offer is up and takes touches.
    static void Lose() {
        RunWhile(Stage::Play);
        REQUIRE(GameManager::instance->gameStage == Stage::Summary);
        REQUIRE(Finishes::seen.back().first.LevelResult == LevelResult::Failed);
        RunFor(0.3);
        REQUIRE(Shown("RevivePanel"));
    }
    static Results Outcomes() {
        Results results;
        for (const auto& [finished, frame] : Finishes::seen)
            results.push_back(finished.LevelResult);
        return results;
    }
    static bool Shown(const char* name) {
        for (const Panel* panel : Panel::All())
            if (panel->gameObject()->name == name) return panel->isShown();
        return false;
    }
    static float Z() { return CharacterController::instance->transform()->position().z; }
    static int Balance() { return GameState::Default().Get<CurrencySavable>()->value(); }
    static void SetBalance(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }
    // A drag to the right that spreads the feet by 1.5 world units, then lets go.
    static void SpreadFeet() {
        const Vector2 from{270, 300}, to{420, 300};
        Input::FeedPointerPress(from);
        Frames(1);
        Input::FeedPointerMove(to);
        Frames(1);
        Input::FeedPointerRelease(to);
        Frames(1);
    }
};

void ConfigureAds(const char* text) {
    AdsOption option;
    std::string error;
    REQUIRE_MESSAGE(AdsOption::Parse(text, option, error), error);
    AdsSetup::Configure(option);
}

} // namespace

TEST_CASE_FIXTURE(ReviveFixture,
                  "a run lost in the water and revived by currency stands four rows back for a second, then "
                  "can be won") {
    SetBalance(80);
    PlayWater(1); // the inner lanes, where the feet of a split of 1 stand
    Lose();
    const float lostAt = Z();
    CHECK(lostAt > 10); // in the water row, z 10 to 12
    CHECK(CharacterController::instance->SideLength() == 0);
    CHECK_FALSE(Shown("LevelPanel"));

    REQUIRE(Click("ReviveButtonCurrency"));
    const std::int64_t revivedFrame = Revives::usedFrame;
    CHECK(Balance() == 30);
    CHECK(Revives::used == 1);
    // On the marker of the fourth row before the water row, whole again, still in Summary.
    CHECK(Z() == doctest::Approx(3.8f));
    CHECK(CharacterController::instance->SideLength() == 4);
    CHECK(GameManager::instance->gameStage == Stage::Summary);
    RunFor(0.5);
    CHECK(Shown("LevelPanel"));
    CHECK_FALSE(Shown("RevivePanel"));
    CHECK_FALSE(Shown("CurrencyPanel"));

    // The grace: one second of game time in which nothing moves or ends the run.
    const std::int64_t playFrame = RunWhile(Stage::Summary);
    CHECK(playFrame - revivedFrame == 60);
    REQUIRE(GameManager::instance->gameStage == Stage::Play);
    CHECK(Z() < 4);
    CHECK(Finishes::seen.size() == 1);

    // This time the feet pass beside the water.
    SpreadFeet();
    CHECK(CharacterController::instance->SplitSize() == doctest::Approx(2.5f));
    RunWhile(Stage::Play);
    REQUIRE(GameManager::instance->gameStage == Stage::Bonus);
    RunWhile(Stage::Bonus);
    RunFor(1.5);
    CHECK(Outcomes() == Results{LevelResult::Failed, LevelResult::Completed});
    CHECK(Balance() == 30);
}

TEST_CASE_FIXTURE(ReviveFixture,
                  "a revived run can be lost again: the offer opens again, without money the currency button "
                  "is off, and a decline reloads the same level") {
    SetBalance(50);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
    PlayWater(7); // every lane
    Lose();
    REQUIRE(Click("ReviveButtonCurrency"));
    CHECK(Balance() == 0);
    RunWhile(Stage::Summary);
    RunWhile(Stage::Play);
    CHECK(Outcomes() == Results{LevelResult::Failed, LevelResult::Failed});
    CHECK(Z() > 10);
    RunFor(0.3);
    CHECK(Shown("RevivePanel"));
    CHECK_FALSE(Click("ReviveButtonCurrency"));
    CHECK(Revives::used == 1);

    REQUIRE(Click("DeclineReviveButton"));
    CHECK(Revives::declined == 1);
    Frames(2);
    // A new scene on the home screen, at the same level.
    CHECK(GameManager::instance->gameStage == Stage::HomeScreen);
    CHECK(Z() == 0);
    CHECK(Shown("HomePanel"));
    CHECK(GameState::Default().Get<LevelIndexSavable>()->value() == 3);
    CHECK(Outcomes().size() == 2);
}

TEST_CASE_FIXTURE(ReviveFixture,
                  "a revive by a rewarded ad of the stand-in network: closed early it gives nothing, watched "
                  "to the end it revives once") {
    ConfigureAds("standin:fill=1,load=0");
    PlayWater(7);
    Lose();
    auto* panel = Runtime::FindObjectOfType<RevivePanel>();
    REQUIRE(panel);

    REQUIRE(Click("ReviveButton"));
    CHECK(panel->buttonGroup->alpha == 0);
    RunFor(0.5);
    CHECK(Shown("FakeAdPanel"));
    REQUIRE(Click("CloseAdButton"));
    RunFor(0.5);
    CHECK(Revives::used == 0);
    CHECK(panel->buttonGroup->alpha == 1);
    CHECK(Shown("RevivePanel"));
    CHECK(GameManager::instance->gameStage == Stage::Summary);

    REQUIRE(Click("ReviveButton"));
    RunFor(AdsSetup::StandIn()->settings().rewardedSeconds + 0.5);
    REQUIRE(Click("CloseAdButton"));
    RunFor(0.5);
    CHECK(Revives::used == 1);
    CHECK_FALSE(Shown("RevivePanel"));
    CHECK(Z() == doctest::Approx(3.8f));
    RunWhile(Stage::Summary);
    CHECK(GameManager::instance->gameStage == Stage::Play);
}

TEST_CASE_FIXTURE(ReviveFixture, "a run lost in its first rows is set back where it began") {
    SetBalance(50);
    LevelModuleDefinition water;
    water.holeSequence = {0, 7, 0, 0};
    Play(water);
    Lose();
    CHECK(Z() > 2); // in the second row
    REQUIRE(Click("ReviveButtonCurrency"));
    CHECK(Z() == 0);
    CHECK(CharacterController::instance->StairCurrent() == LevelMaker::instance->stairFirst.get());
    CHECK(CharacterController::instance->SideLength() == 4);
}

TEST_CASE_FIXTURE(ReviveFixture, "a ReviveUsed that follows no loss sets nothing back") {
    SUBCASE("after a victory") {
        Play(LevelModuleDefinition{});
        RunWhile(Stage::Play);
        RunWhile(Stage::Bonus);
        RunFor(1.5);
        REQUIRE(Outcomes() == Results{LevelResult::Completed});
        const float z = Z();
        ReviveUsed::Raise();
        RunFor(2);
        CHECK(GameManager::instance->gameStage == Stage::Summary);
        CHECK(Z() == z);
    }
    SUBCASE("on the home screen") {
        Load({LevelModuleDefinition{}});
        const float z = Z();
        ReviveUsed::Raise();
        RunFor(2);
        CHECK(GameManager::instance->gameStage == Stage::HomeScreen);
        CHECK(Z() == z);
    }
}
