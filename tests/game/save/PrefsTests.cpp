/*
 * Checks the preference layer under the save sets: what each getter returns for stored and absent
 * values, and when a write reaches disk or is announced. Each case builds a SaveFixture before it
 * touches Prefs, and a BusLog where announcements matter. Setters change values that can be read
 * back at once, Save does the flushing, and Delete also makes both sets reload.
 */
#include <doctest/doctest.h>

#include <optional>
#include <string>

#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/Prefs.h"
#include "tests/game/save/SaveFixture.h"

using testing::BusLog;
using testing::SaveFixture;

TEST_CASE("Prefs::GetBool is true exactly for a stored 1") {
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // The rows with 2 and -1 pass true as the default and still expect false, so a stored int that
    // is not 1 never falls back to the default.
    for (const Case c : {Case{"1", 1, false, true}, Case{"0", 0, true, false}, Case{"2", 2, true, false},
                         Case{"-1", -1, true, false}, Case{"absent, default true", std::nullopt, true, true},
                         Case{"absent, default false", std::nullopt, false, false}}) {
        CAPTURE(c.what);
        SaveFixture f;
        if (c.stored) Prefs::SetInt("flag", *c.stored);
        CHECK(Prefs::GetBool("flag", c.defaultValue) == c.expected);
    }
    SaveFixture f;
    Prefs::SetString("flag", "1"); // not an int: the default
    CHECK(Prefs::GetBool("flag", false) == false);
    Prefs::SetBool("flag", true);
    CHECK(Prefs::GetInt("flag") == 1);
    Prefs::SetBool("flag", false);
    // The default of 7 tells a stored 0 from a missing key.
    CHECK(Prefs::GetInt("flag", 7) == 0);
}

TEST_CASE("Prefs setters neither flush nor announce, Save flushes") {
    SaveFixture f;
    BusLog bus;
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetInt("ConsecutiveDaysCount", 4);
    Prefs::SetString("LastSession", "2024-05-01 10:00:00");
    CHECK(Prefs::GetFloat("volume") == 0.25f);
    CHECK(Prefs::GetInt("ConsecutiveDaysCount") == 4);
    CHECK(Prefs::GetString("LastSession") == "2024-05-01 10:00:00");
    CHECK(Prefs::GetString("missing", "none") == "none");
    CHECK(bus.prefsChanged == 0);
    CHECK(f.Flushes() == 0);
    Prefs::Save();
    CHECK(f.Flushes() == 1);
    f.Restart();
    CHECK(Prefs::GetInt("ConsecutiveDaysCount") == 4);
}

TEST_CASE("Prefs::Delete removes one key and makes the sets reload") {
    SaveFixture f;
    BusLog bus;
    auto coins = GameState::Default().Get<CurrencySavable>();
    coins->SetValue(12);
    auto audio = GameSettings::Default().Get<AudioSettingSavable>();
    audio->SetValue(false);

    Prefs::Delete(GameState::Key);
    CHECK(bus.prefsChanged == 1);
    CHECK_FALSE(f.Store().HasKey(GameState::Key));
    // Count comes before any Get, because Get adds the savable it does not find.
    CHECK(GameState::Default().count() == 0);
    // The other set reloaded too: fresh objects, same stored values.
    auto reloadedAudio = GameSettings::Default().Get<AudioSettingSavable>();
    // The old pointer is still held, so its address cannot be reused and the comparison proves a
    // new object.
    CHECK(reloadedAudio != audio);
    CHECK(reloadedAudio->value() == false);
    CHECK(GameState::Default().Get<CurrencySavable>()->value() == 0);
}
