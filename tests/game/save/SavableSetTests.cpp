/*
 * Checks how a savable set creates, stores, announces and drops its savables. Get returns the held
 * object or makes one with its default and writes it at once. A real change goes out as a
 * SavableChanged event, and its delivery rewrites and flushes the documents of both default sets.
 * BusLog records the announced objects by address, and the fixture exposes the stored and the
 * flushed text, so each case can tell a change in memory from one that was announced or written.
 */
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/core/events/Event.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/DeveloperModeSavable.h"
#include "src/core/save/DictionarySavable.h"
#include "src/core/save/FakeAdsSavable.h"
#include "src/core/save/HighScoreSavable.h"
#include "src/core/save/ItemFeaturedSavable.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/MusicSettingSavable.h"
#include "src/core/save/PlayerSkeenSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/core/save/Prefs.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/core/save/VibrationsSettingSavable.h"
#include "tests/game/save/SaveFixture.h"

using testing::BusLog;
using testing::SaveFixture;

namespace {

constexpr const char* StateKey = GameState::Key;
constexpr const char* SettingsKey = GameSettings::Key;

// Publishes Add and Remove, which lets a test store false and remove a key that was never there.
class TagsSavable final : public DictionarySavable<std::string, bool> {
public:
    static constexpr const char* ClassName = "SetTestsTagsSavable";
    using DictionarySavable::Add;
    using DictionarySavable::Remove;
};

// Left open to derivation, unlike the other savables here, so that Get can be asked for a base
// class.
class CounterSavable : public SingleValueSavable<int> {
public:
    static constexpr const char* ClassName = "SetTestsCounterSavable";
};
// Its own ClassName hides the inherited one, which gives the derived class a separate name in
// documents.
class LapCounterSavable final : public CounterSavable {
public:
    static constexpr const char* ClassName = "SetTestsLapCounterSavable";
};

// Carries no data; it only provides a delivery during which a savable can be changed.
class SaveTestPing : public Nimbo::Event<SaveTestPing> {
public:
    static constexpr const char* ClassName = "SaveTestPing";
};

} // namespace

TEST_CASE("a fresh install: the first Get makes the savable with its default and stores it at once") {
    SaveFixture f;
    auto currency = GameState::Default().Get<CurrencySavable>();
    CHECK(currency->value() == 0);
    CHECK(f.Document(StateKey) == R"([
  {
    "$type": "CurrencySavable, StiltRunner",
    "Value": 0
  }
])");
    CHECK(f.Flushed(StateKey) == f.Document(StateKey));
    // Creating a savable writes its own set only. A changed value, by contrast, rewrites both.
    CHECK_FALSE(f.Store().HasKey(SettingsKey));

    const int flushes = f.Flushes();
    // The second Get hands back the same object and costs no flush, so repeated Gets do not write
    // to disk.
    CHECK(GameState::Default().Get<CurrencySavable>() == currency);
    CHECK(GameState::Default().count() == 1);
    CHECK(f.Flushes() == flushes);
}

TEST_CASE("the catalogue's defaults") {
    SaveFixture f;
    SavableSet& state = GameState::Default();
    SavableSet& settings = GameSettings::Default();
    CHECK(state.Get<CurrencySavable>()->value() == 0);
    CHECK(state.Get<LevelIndexSavable>()->value() == 0);
    CHECK(state.Get<RewardProgressSavable>()->value() == 0);
    CHECK(state.Get<LastUnlockedCollectibleSavable>()->value() == "");
    // The default is an empty string, which is a value, and not the null state of a string never
    // assigned.
    CHECK_FALSE(state.Get<LastUnlockedCollectibleSavable>()->isNull());
    CHECK(state.Get<ItemFeaturedSavable>()->value() == "Default");
    CHECK_FALSE(state.Get<CollectionSavable>()->IsUnlocked(""));
    CHECK(settings.Get<AudioSettingSavable>()->value() == true);
    CHECK(settings.Get<MusicSettingSavable>()->value() == true);
    CHECK(settings.Get<VibrationsSettingSavable>()->value() == true);
    CHECK(settings.Get<PolicyAcceptedSavable>()->value() == false);
    CHECK(settings.Get<DeveloperModeSavable>()->value() == false);
    CHECK(settings.Get<FakeAdsSavable>()->value() == false);
    CHECK(state.Get<HighScoreSavable>()->value() == 0);
    CHECK(state.Get<PlayerSkeenSavable>()->value() == "BigDefault");
}

TEST_CASE("assignments: only a real change is announced, and it rewrites both documents") {
    SaveFixture f;
    BusLog bus;
    // All three savables are fetched before the snapshots, because each first Get writes and
    // flushes. doctest runs the body again from the top for each SUBCASE, so both start from these
    // defaults.
    auto coins = GameState::Default().Get<CurrencySavable>();
    auto featured = GameState::Default().Get<ItemFeaturedSavable>();
    auto audio = GameSettings::Default().Get<AudioSettingSavable>();
    const std::string stateBefore = f.Document(StateKey);
    const std::string settingsBefore = f.Document(SettingsKey);
    const int flushes = f.Flushes();

    SUBCASE("the value already held: nothing written, nothing raised") {
        coins->SetValue(0);
        featured->SetValue(std::string("Def") + "ault"); // equal by content, another string
        audio->SetValue(true);
        CHECK(bus.changed.empty());
        CHECK(f.Flushes() == flushes);
        CHECK(f.Document(StateKey) == stateBefore);
    }
    SUBCASE("a new value, wherever it lives, rewrites every set's document and flushes") {
        // Planted behind the set's back: its savables in memory are untouched, so a rewrite
        // restores exactly settingsBefore.
        f.Store().SetString(SettingsKey, "stale"); // proof that the other set wrote too
        coins->SetValue(25);
        // Comparing the whole vector proves one announcement, from this very object.
        CHECK(bus.changed == std::vector<const Savable*>{coins.get()});
        CHECK(f.Document(StateKey).find("\"Value\": 25") != std::string::npos);
        CHECK(f.Document(SettingsKey) == settingsBefore);
        CHECK(f.Flushed(StateKey) == f.Document(StateKey));
        CHECK(f.Flushed(SettingsKey) == settingsBefore);

        audio->SetValue(false);
        // An empty string differs from "Default", so it is a real change and is saved as "Value":
        // "".
        featured->SetValue("");
        CHECK(bus.changed == std::vector<const Savable*>{coins.get(), audio.get(), featured.get()});
        CHECK(f.Document(SettingsKey).find("\"Value\": false") != std::string::npos);
        CHECK(f.Document(StateKey).find("\"Value\": \"\"") != std::string::npos);
    }
}

TEST_CASE("a savable nobody has read or assigned takes its first value silently") {
    SaveFixture f;
    BusLog bus;
    SUBCASE("made outside a set") {
        // No set and no Get is involved, so nothing has touched the value yet: 5 goes in silently
        // and 6 is the first change to be announced.
        auto loose = std::make_shared<CurrencySavable>();
        loose->SetValue(5);
        CHECK(bus.changed.empty());
        loose->SetValue(6);
        CHECK(bus.changed == std::vector<const Savable*>{loose.get()});
    }
    SUBCASE("loaded from an element without a value: that first change is not stored") {
        // Without a "Value" the savable loads but stays untouched. Reading value() before the
        // assignment would end that state, so the case goes straight to SetValue.
        f.Store().SetString(StateKey, R"([{"$type": "CurrencySavable, StiltRunner"}])");
        GameState::Default().Reload();
        auto coins = GameState::Default().Get<CurrencySavable>();
        coins->SetValue(7);
        CHECK(bus.changed.empty());
        // The text is still the planted single line; any write would have replaced it with the
        // indented layout.
        CHECK(f.Document(StateKey) == R"([{"$type": "CurrencySavable, StiltRunner"}])");
        coins->SetValue(8);
        CHECK(bus.changed.size() == 1);
        CHECK(f.Document(StateKey).find("\"Value\": 8") != std::string::npos);
    }
}

TEST_CASE("the collection: Unlock adds an id once, Remove is announced even for an absent key") {
    SaveFixture f;
    BusLog bus;
    auto collection = GameState::Default().Get<CollectionSavable>();
    // The settings set holds no savables, so the rewrite set off by Unlock turns this text into
    // "[]".
    f.Store().SetString(SettingsKey, "stale");
    collection->Unlock("hat");
    CHECK(bus.changed == std::vector<const Savable*>{collection.get()});
    CHECK(collection->IsUnlocked("hat"));
    CHECK_FALSE(collection->IsUnlocked("Hat"));
    CHECK(f.Document(StateKey) == R"([
  {
    "$type": "CollectionSavable, StiltRunner",
    "Dictionary": {
      "hat": true
    }
  }
])");
    CHECK(f.Document(SettingsKey) == "[]");

    const int flushes = f.Flushes();
    collection->Unlock("hat");
    CHECK(bus.changed.size() == 1);
    CHECK(f.Flushes() == flushes);

    // A set under its own key keeps the tags out of the two default documents.
    SavableSet tagsSet("SetTests.Tags");
    auto tags = tagsSet.Get<TagsSavable>();
    // Cleared so that the next check sees the Remove alone.
    bus.changed.clear();
    tags->Remove("absent");
    CHECK(bus.changed == std::vector<const Savable*>{tags.get()});

    tags->Add("seen", false);
    // Starts as true, so the false below must have come from TryGetValue. The returned bool tells
    // whether the key exists, separately from the value stored under it.
    bool value = true;
    CHECK(tags->TryGetValue("seen", value));
    CHECK_FALSE(value);
    CHECK_FALSE(tags->TryGetValue("absent", value));

    engine::LogCapture log;
    bus.changed.clear();
    tags->Add("seen", true); // a caller's mistake: reported, nothing changes
    CHECK(bus.changed.empty());
    CHECK(log.Contains(engine::LogLevel::Error, "[DictionarySavable]"));
    CHECK(tags->TryGetValue("seen", value));
    // The refused Add leaves the first value, false, in place.
    CHECK_FALSE(value);
}

TEST_CASE("an assignment made inside an event delivery is written when its SavableChanged is delivered") {
    SaveFixture f;
    // Assigns inside the handler and copies the document right there, before the delivery has
    // ended.
    struct Payer {
        std::shared_ptr<CurrencySavable> coins;
        std::string documentInside;
        void OnPing(const SaveTestPing&) {
            coins->SetValue(40);
            documentInside = SaveFixture::Document(StateKey);
        }
    } payer{GameState::Default().Get<CurrencySavable>(), {}};
    SaveTestPing::AddListener<&Payer::OnPing>(&payer);
    SaveTestPing::Raise();
    // The listener is bound to the address of a local, so it has to go before payer does.
    SaveTestPing::RemoveListener<&Payer::OnPing>(&payer);
    // SetValue(40) raised SavableChanged during the ping's delivery, so that event waited its turn
    // and the handler still saw 0. Once Raise has returned, the waiting event has been delivered
    // and 40 is stored and flushed.
    CHECK(payer.documentInside.find("\"Value\": 0") != std::string::npos);
    CHECK(f.Document(StateKey).find("\"Value\": 40") != std::string::npos);
    CHECK(f.Flushed(StateKey) == f.Document(StateKey));
}

TEST_CASE("Get finds a savable of a derived class") {
    SaveFixture f;
    SavableSet set("SetTests.Counters");
    auto laps = set.Get<LapCounterSavable>();
    // The count of 1 shows that the base-class request was met by the existing object and created
    // nothing.
    CHECK(set.Get<CounterSavable>() == laps);
    CHECK(set.count() == 1);
}

TEST_CASE("DeleteAll empties both sets, savables handed out before are detached") {
    SaveFixture f;
    // Holding this pointer keeps the savable alive after its set lets go of it.
    auto oldCoins = GameState::Default().Get<CurrencySavable>();
    oldCoins->SetValue(30);
    GameSettings::Default().Get<AudioSettingSavable>()->SetValue(false);
    Prefs::SetInt("ConsecutiveDaysCount", 3);

    Prefs::DeleteAll();
    CHECK_FALSE(f.Store().HasKey(StateKey));
    CHECK_FALSE(f.Store().HasKey(SettingsKey));
    CHECK_FALSE(f.Store().HasKey("ConsecutiveDaysCount"));
    // Counted before the next Get, which would add a savable.
    CHECK(GameState::Default().count() == 0);
    CHECK(GameSettings::Default().count() == 0);

    CHECK(GameSettings::Default().Get<AudioSettingSavable>()->value() == true);
    CHECK(f.Document(SettingsKey) == R"([
  {
    "$type": "AudioSettingSavable, StiltRunner",
    "Value": true
  }
])");

    oldCoins->SetValue(99); // still alive, still announced, but no set holds it
    CHECK(oldCoins->value() == 99);
    // The detached savable's announcement still makes both sets write, and the state set is empty,
    // so it writes "[]" and the 99 is stored nowhere.
    CHECK(f.Document(StateKey) == "[]");
    auto coins = GameState::Default().Get<CurrencySavable>();
    CHECK(coins != oldCoins);
    CHECK(coins->value() == 0);
}
