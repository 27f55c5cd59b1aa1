// The end of a completed level in the real game scene, headless, with the ad network stand-in: the
// summary pays, the player takes the doubling by watching the stand-in's ad to the end, and the
// next scene plays the next level. Also: the stage machine's start asks the interstitial placement.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/core/EngineFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsSceneFixture.h"
#include "game/save/SaveFixture.h"
#include "src/ads/AdsSetup.h"
#include "src/ads/InterstitialAdPlacement.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/events/AdRequested.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/Coin.h"
#include "src/level/LevelLoader.h"
#include "src/level/LevelSet.h"
#include "src/scene/GameScenes.h"
#include "src/ui/meta/UIParticleJumpAnimation.h"
#include "src/ui/panels/LevelSummaryPanel.h"

using namespace engine;
using Stage = GameManager::GameStage;

namespace {

struct Heard {
    static inline int summaries = 0;
    static inline std::vector<std::string> interstitials;
    static void Finished(const LevelSummaryFinished&) { ++summaries; }
    static void Requested(const AdRequested& e) {
        if (e.AdType == AdType::Interstitial) interstitials.push_back(e.SourceId);
    }
};

// The game scene on the shipped bonus and finish with one flat level, the policy accepted, on
// in-memory saves.
struct SummaryRunFixture : testing::EngineFixture, testing::SaveFixture {
    std::unique_ptr<EngineSystems> systems;

    SummaryRunFixture() {
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        AssetDatabase::Clear();
        std::string error;
        REQUIRE_MESSAGE(DesignLoader::Load(error), error);
        LevelSet set;
        REQUIRE_MESSAGE(LevelLoader::LoadShipped(set, error), error);
        LevelDefinition flat;
        flat.modules = {LevelModuleDefinition{}, LevelModuleDefinition{}};
        set.levels = {flat};
        LevelSet::SetCurrent(set);
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        InterstitialAdPlacement::ResetTimer();
        Heard::summaries = 0;
        Heard::interstitials.clear();
        LevelSummaryFinished::AddListener<&Heard::Finished>();
        AdRequested::AddListener<&Heard::Requested>();
        systems = std::make_unique<EngineSystems>(false);
        stilt::RegisterGameScenes();
    }
    ~SummaryRunFixture() {
        LevelSummaryFinished::RemoveListener<&Heard::Finished>();
        AdRequested::RemoveListener<&Heard::Requested>();
        systems.reset();
        Runtime::Reset();
        AdsSetup::Reset();
        InterstitialAdPlacement::ResetTimer();
        AssetDatabase::Clear();
        LevelSet::SetCurrent({});
    }
    SummaryRunFixture(const SummaryRunFixture&) = delete;
    SummaryRunFixture& operator=(const SummaryRunFixture&) = delete;

    // With the stand-in filling every request at once: the level played until the doubling is
    // offered.
    static void PlayToTheSummaryOffer() {
        ads_test::ConfigureAds("standin:fill=1,load=0");
        LoadGame();
        Click("PlayButton");
        REQUIRE(WaitUntilClickable("MultiplyCurrencyButton", 60));
    }
    static void LoadGame() {
        Runtime::LoadScene(SceneIndex::Game);
        Frames(2);
    }
    static void Click(const char* name) {
        std::string error;
        REQUIRE_MESSAGE(EventSystem::Current()->ClickByName(name, error), error);
        Frames(1);
    }
    // Runs until `name` takes a click at its centre (without clicking), at most `limit` seconds.
    static bool WaitUntilClickable(const char* name, double limit) {
        for (double end = Time::unscaledTimeAsDouble + limit; Time::unscaledTimeAsDouble < end;) {
            Runtime::Frame(1.0 / 60.0);
            GameObject* object = Runtime::Find(name);
            if (!object || !object->activeInHierarchy()) continue;
            const Vector2 centre = object->GetComponent<RectTransform>()->GetWorldRect().center();
            if (EventSystem::Current()->RaycastTop(centre) == object) return true;
        }
        return false;
    }
};

int Currency() {
    return GameState::Default().Get<CurrencySavable>()->value();
}

} // namespace

TEST_CASE_FIXTURE(SummaryRunFixture,
                  "a completed level with the doubling watched on the stand-in pays 2 x coins x multiplier") {
    PlayToTheSummaryOffer();
    REQUIRE(GameManager::instance->gameStage == Stage::Summary);
    const int coins = Coin::scoreTotal;
    const int multiplier = Coin::scoreMultiplier;
    REQUIRE(coins > 0);
    REQUIRE(multiplier > 0);
    CHECK(Currency() == coins * multiplier);
    CHECK(GameState::Default().Get<LevelIndexSavable>()->value() == 1);
    CHECK(GameState::Default().Get<RewardProgressSavable>()->value() > 0);
    // The payout's coins fly from the summary to the currency bar.
    const auto* panel = Runtime::FindObjectOfType<LevelSummaryPanel>();
    REQUIRE(panel);
    const auto* flight = dynamic_cast<const UIParticleJumpAnimation*>(panel->currencyAnimation.get());
    REQUIRE(flight);
    CHECK(flight->destination->transform()->parent()->gameObject()->name == "CurrencyBar");

    Click("MultiplyCurrencyButton");
    // The stand-in's rewarded ad: closable at once, rewarded only once its countdown has run out.
    REQUIRE(WaitUntilClickable("CloseAdButton", 1));
    RunFor(5.1);
    Click("CloseAdButton");
    CHECK(Currency() == 2 * coins * multiplier);
    CHECK(Heard::summaries == 0);

    // A second later the summary closes and the scene loads again, at the next level's home screen.
    RunFor(1.2);
    CHECK(Heard::summaries == 1);
    CHECK(GameManager::instance->gameStage == Stage::HomeScreen);
    CHECK(Currency() == 2 * coins * multiplier);
    CHECK(GameState::Default().Get<LevelIndexSavable>()->value() == 1);
}

TEST_CASE_FIXTURE(SummaryRunFixture,
                  "a rewarded ad closed early pays nothing and brings the summary's buttons back") {
    PlayToTheSummaryOffer();
    const int paid = Currency();
    Click("MultiplyCurrencyButton");
    RunFor(1);
    Click("CloseAdButton");
    CHECK(Currency() == paid);
    CHECK(WaitUntilClickable("MultiplyCurrencyButton", 0.5));
    CHECK(WaitUntilClickable("NextLevelButtonBasic", 0.1));
    Click("NextLevelButtonBasic");
    RunFor(0.5);
    CHECK(Heard::summaries == 1);
    CHECK(Currency() == paid);
}

TEST_CASE_FIXTURE(
    SummaryRunFixture,
    "the stage machine's start asks for an interstitial from level 5 on once 30 s have passed") {
    ads_test::ConfigureAds("none");
    GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
    LoadGame();
    CHECK(Heard::interstitials.empty());
    RunFor(30);
    LoadGame();
    CHECK(Heard::interstitials == std::vector<std::string>{"LevelTransition"});
    // Not configured counts as watched: the next one waits the full interval again.
    CHECK(InterstitialAdPlacement::Timer() == doctest::Approx(60).epsilon(0.01));
    LoadGame();
    CHECK(Heard::interstitials.size() == 1);
}
