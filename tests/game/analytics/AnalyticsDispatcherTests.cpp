/*
 * Checks which game events become analytics records and what text each record carries. A test sets
 * up the saves and the collection, loads the fixture's scene, clears what loading itself reported,
 * raises events and compares the records heard back. Each record joins the event's own values with
 * the global parameters, which are read from the saves at the time of the report. The collection
 * has to be chosen before LoadScene, because the scene copies it while it is built. The last test
 * calls the unlock share directly, without a scene.
 */
#include <doctest/doctest.h>

#include "game/analytics/AnalyticsFixture.h"
#include "src/analytics/AnalyticsEventSerializer.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AnalyticsParameterRegistered.h"
#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/events/DailyActivityDetected.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/PauseToggled.h"
#include "src/core/events/ReviveUsed.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"

using testing::AnalyticsFixture;
using testing::Record;
using Parameters = std::map<std::string, std::string>;

namespace {

constexpr CollectibleType Currency = CollectibleType::Currency;

// Gives the scene five collectibles, of which "Default" has the type None and does not count.
// Three of the other four are unlocked, so the progress is 3 / 4 and reads "0.75".
void UseFourCollectiblesThreeUnlocked() {
    AnalyticsFixture::collection = {{{"Default", CollectibleType::None},
                                     {"Ninja", Currency},
                                     {"Pirate", Currency},
                                     {"Robot", CollectibleType::RewardProgress},
                                     {"Knight", Currency}}};
    auto owned = GameState::Default().Get<CollectionSavable>();
    for (const char* id : {"Ninja", "Pirate", "Robot"})
        owned->Unlock(id);
}

} // namespace

TEST_CASE_FIXTURE(
    AnalyticsFixture,
    "a finished level is one record of its marked members and the global parameters, all text") {
    UseFourCollectiblesThreeUnlocked();
    GameState::Default().Get<CurrencySavable>()->SetValue(50);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(7);
    LoadScene();
    // Loading the scene may raise records of its own; clearing them leaves exactly the one for the
    // event below.
    records.clear();
    LevelFinished::Raise(3, LevelResult::Completed, 120);
    REQUIRE(records.size() == 1);
    // The event's own LevelIndex wins over the saved one.
    CHECK(records[0] == Record{"LevelFinished",
                               {{"LevelIndex", "3"},
                                {"LevelResult", "Completed"},
                                {"TotalScore", "120"},
                                {"Currency", "50"},
                                {"UnlockProgress", "0.75"}}});
}

TEST_CASE_FIXTURE(AnalyticsFixture, "only marked classes make records, with only their marked members") {
    // An empty collection is not the same as none: the parameter is registered, but with nothing
    // to unlock its value is "NaN". Without this line UnlockProgress would be missing from every
    // record.
    collection.emplace();
    GameState::Default().Get<LevelIndexSavable>()->SetValue(2);
    LoadScene();
    records.clear();
    LevelStarted::Raise(4, 30, 1.5f);
    ReviveUsed::Raise();
    // This event and ScoreAdded are raised among the reported ones but have no entry in the
    // expected list, so a record for either fails the comparison.
    PauseToggled::Raise(true);
    ScoreAdded::Raise(1, 5, engine::Vector3{});
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, "Revive");
    DailyActivityDetected::Raise(true, 3);
    const Parameters globals{{"Currency", "0"}, {"LevelIndex", "2"}, {"UnlockProgress", "NaN"}};
    // Builds a full parameter list from an event's own values. emplace does not replace an
    // existing key, so the event's value wins over a global of the same name: LevelStarted keeps
    // LevelIndex 4, not the saved 2.
    auto with = [&](Parameters own) {
        for (const auto& [name, value] : globals)
            own.emplace(name, value);
        return own;
    };
    const std::vector<Record> expected{
        {"LevelStarted", with({{"LevelIndex", "4"}})},
        {"ReviveUsed", globals},
        {"AdFinished", with({{"AdType", "Rewarded"}, {"AdResult", "Watched"}, {"SourceId", "Revive"}})},
        {"DailyActivityDetected", with({{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "3"}})},
    };
    CHECK(records == expected);
}

// The fixture's constructor clears the collection and this test leaves it so. The parameter is
// then absent altogether, not present with "NaN" or an empty text.
TEST_CASE_FIXTURE(AnalyticsFixture, "without a collection no unlock progress is registered or reported") {
    LoadScene();
    records.clear();
    ReviveUsed::Raise();
    REQUIRE(records.size() == 1);
    CHECK(records[0].parameters == Parameters{{"Currency", "0"}, {"LevelIndex", "0"}});
}

TEST_CASE_FIXTURE(AnalyticsFixture,
                  "global parameters are valued at each report and the first registration of a name wins") {
    collection.emplace();
    LoadScene();
    // The scene has already registered "Currency", so this second source must be ignored, whereas
    // "Build" is a new name and is taken even though the scene is already running.
    AnalyticsParameterRegistered::Raise("Currency", [] { return std::string("second"); });
    AnalyticsParameterRegistered::Raise("Build", [] { return std::string("nightly"); });
    records.clear();
    // The saved value changes between two reports with no new registration. Records of 9 and then
    // 11 show that the source is called for each report and its value is not kept from an earlier
    // one.
    GameState::Default().Get<CurrencySavable>()->SetValue(9);
    ReviveUsed::Raise();
    GameState::Default().Get<CurrencySavable>()->SetValue(11);
    ReviveUsed::Raise();
    REQUIRE(records.size() == 2);
    CHECK(records[0].parameters.at("Currency") == "9");
    CHECK(records[1].parameters.at("Currency") == "11");
    CHECK(records[1].parameters.at("Build") == "nightly");
}

TEST_CASE_FIXTURE(AnalyticsFixture,
                  "an unlocked collectible reports its id and type, and an empty one reports empty text") {
    collection.emplace();
    LoadScene();
    auto* item = engine::GameObject::Create("Ninja")->AddComponent<Collectible>();
    item->id = "Ninja";
    item->type = CollectibleType::RewardProgress;
    records.clear();
    CollectibleUnlocked::Raise(engine::Ref<Collectible>(item));
    // A reference to nothing must still give a record with both keys, the id as empty text and the
    // type as "None", instead of failing on the missing object.
    CollectibleUnlocked::Raise(engine::Ref<Collectible>());
    REQUIRE(records.size() == 2);
    CHECK(records[0].parameters.at("CollectibleId") == "Ninja");
    CHECK(records[0].parameters.at("CollectibleType") == "RewardProgress");
    CHECK(records[1].parameters.at("CollectibleId").empty());
    CHECK(records[1].parameters.at("CollectibleType") == "None");
}

TEST_CASE_FIXTURE(AnalyticsFixture, "the dispatcher of an unloaded scene reports nothing more") {
    LoadScene();
    // The reset takes the dispatcher down with its scene. If it stayed subscribed, the event below
    // would still make a record, and reloaded scenes would report each event several times.
    engine::Runtime::Reset();
    records.clear();
    ReviveUsed::Raise();
    CHECK(records.empty());
}

TEST_CASE("unlock progress has two decimals and a point whatever the share") {
    testing::SaveFixture saves;
    testing::EngineFixture engineReset;
    std::vector<engine::Ref<Collectible>> unlocks;
    for (const char* id : {"a", "b", "c"}) {
        auto* item = engine::GameObject::Create(id)->AddComponent<Collectible>();
        item->id = id;
        item->type = Currency;
        unlocks.emplace_back(item);
    }
    // One unlock at a time gives 0/3, 1/3, 2/3 and 3/3. The share is rounded, not cut off: 2/3 is
    // 0.666..., which reads "0.67", and whole shares keep their two decimals.
    CHECK(TemplateAnalyticsParameters::UnlockProgress(unlocks) == "0.00");
    GameState::Default().Get<CollectionSavable>()->Unlock("a");
    CHECK(TemplateAnalyticsParameters::UnlockProgress(unlocks) == "0.33");
    GameState::Default().Get<CollectionSavable>()->Unlock("b");
    CHECK(TemplateAnalyticsParameters::UnlockProgress(unlocks) == "0.67");
    GameState::Default().Get<CollectionSavable>()->Unlock("c");
    CHECK(TemplateAnalyticsParameters::UnlockProgress(unlocks) == "1.00");
    // With no collectibles there is no share to compute, so the result is the text "NaN" and not
    // "0.00".
    CHECK(TemplateAnalyticsParameters::UnlockProgress({}) == "NaN");
}
