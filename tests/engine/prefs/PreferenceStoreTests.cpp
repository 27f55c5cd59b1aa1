/*
 * Checks the store's own rules without touching the disk: typed lookups, change tracking, string
 * storage, key checking and the process-wide current store. Where saving matters, a
 * MemoryPrefsBackend is shared between the test and the store, so the test can count saves, look
 * at the saved map or load a second store from it. SetCurrent changes state that outlives a test
 * case, so the case using it resets that state at both ends.
 */
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"

#include <doctest/doctest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace engine;

TEST_CASE("PreferenceStore: a key holds one type, other types read as the default") {
    PreferenceStore store;
    // Nothing is converted between types: the int 7 reads as the caller's 1.5f through GetFloat,
    // not as 7.0f. Setting another type replaces the old value, so one key never holds two.
    store.SetInt("coins", 7);
    CHECK(store.GetInt("coins") == 7);
    CHECK(store.GetFloat("coins", 1.5f) == 1.5f);
    CHECK(store.GetString("coins", "none") == "none");
    CHECK(store.FindString("coins") == nullptr);

    store.SetString("coins", "seven");
    CHECK(store.GetInt("coins", -1) == -1);
    CHECK(store.GetString("coins") == "seven");

    store.SetFloat("coins", 2.25f);
    CHECK(store.GetFloat("coins") == 2.25f);
    CHECK(store.GetString("coins", "none") == "none");

    CHECK_FALSE(store.HasKey("missing"));
    CHECK(store.GetInt("missing", 3) == 3);
    CHECK(store.GetInt("missing") == 0);
    CHECK(store.GetString("missing").empty());
}

TEST_CASE("PreferenceStore: only real changes make it dirty, a clean flush skips the backend") {
    auto backend = std::make_shared<MemoryPrefsBackend>();
    PreferenceStore store(backend);
    CHECK_FALSE(store.IsDirty());
    CHECK(store.Flush());
    CHECK(backend->SaveCount() == 0);

    // These equal what the getters return for a missing key, but creating a key is a change all
    // the same.
    store.SetInt("a", 0);
    store.SetFloat("f", 0.0f);
    store.SetString("s", "");
    CHECK(store.IsDirty());
    CHECK(store.Flush());
    CHECK(backend->SaveCount() == 1);
    CHECK(store.Flush());
    CHECK(backend->SaveCount() == 1);

    // doctest runs the whole case again for each subcase, so each one starts clean, with a, f and
    // s already flushed.
    SUBCASE("setting the same values again") {
        store.SetInt("a", 0);
        store.SetFloat("f", 0.0f);
        store.SetString("s", std::string());
        store.DeleteKey("missing");
        CHECK_FALSE(store.IsDirty());
    }
    SUBCASE("negative zero is a different float") {
        // 0.0f == -0.0f is true, so a plain comparison would miss this change and the sign would
        // never be saved.
        store.SetFloat("f", -0.0f);
        CHECK(store.IsDirty());
    }
    SUBCASE("same number, other type") {
        // The value's type is part of the comparison: int 0 becoming float 0.0f has to be saved.
        store.SetFloat("a", 0.0f);
        CHECK(store.IsDirty());
    }
    SUBCASE("deleting a present key") {
        store.DeleteKey("s");
        CHECK(store.IsDirty());
    }
    SUBCASE("deleting all of an empty store") {
        store.DeleteAll();
        // Saves the removal of the three keys, so the second DeleteAll finds nothing to remove and
        // must leave the store clean.
        REQUIRE(store.Flush());
        store.DeleteAll();
        CHECK_FALSE(store.IsDirty());
    }
}

TEST_CASE("PreferenceStore: a store reloaded from its backend sees what was flushed and nothing after") {
    auto backend = std::make_shared<MemoryPrefsBackend>();
    PreferenceStore first(backend);
    CHECK(first.LoadStatus() == PrefsBackend::LoadResult::Missing);
    first.SetInt("level", 4);
    first.SetString("save", "{\"coins\":12}");
    REQUIRE(first.Flush());
    // Made after the flush, so these stay in the first store: the second must still read level as
    // 4.
    first.SetInt("level", 5);
    first.SetInt("unflushed", 1);

    PreferenceStore second(backend);
    CHECK(second.LoadStatus() == PrefsBackend::LoadResult::Loaded);
    CHECK(second.GetInt("level") == 4);
    CHECK(second.GetString("save") == "{\"coins\":12}");
    CHECK_FALSE(second.HasKey("unflushed"));
    CHECK_FALSE(second.IsDirty());
}

TEST_CASE("PreferenceStore: large strings are stored without needless copies") {
    PreferenceStore store;
    std::string document(10000, 'x');
    // The address of the heap buffer shows whether the characters were copied: moving the string
    // in hands over this very buffer.
    const char* buffer = document.data();
    store.SetString("save", std::move(document));
    CHECK(store.FindString("save")->data() == buffer);

    // Rewriting with a value that fits reuses the stored buffer.
    std::string next(9000, 'y');
    store.SetString("save", std::string_view(next));
    CHECK(store.FindString("save")->data() == buffer);
    CHECK(store.GetString("save") == next);
}

TEST_CASE("PreferenceStore: a key that is not valid UTF-8 is refused with an error") {
    LogCapture log;
    PreferenceStore store;
    // The byte 0xff never occurs in UTF-8. The key is turned away when set, so the store stays
    // clean and has nothing to save.
    store.SetInt("bad\xff", 1);
    CHECK_FALSE(store.HasKey("bad\xff"));
    CHECK_FALSE(store.IsDirty());
    CHECK(log.Contains(LogLevel::Error, "[PreferenceStore]"));
}

TEST_CASE("PreferenceStore: the current store is in memory until replaced") {
    // Drops whatever store an earlier test may have left current, so k starts out absent.
    PreferenceStore::SetCurrent(nullptr);
    PreferenceStore::Current().SetInt("k", 1);
    CHECK(PreferenceStore::Current().GetInt("k") == 1);

    auto backend = std::make_shared<MemoryPrefsBackend>();
    // The store passes to SetCurrent, while the test keeps its share of the backend to inspect
    // what Flush saved.
    PreferenceStore& replaced = PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(backend));
    CHECK(&replaced == &PreferenceStore::Current());
    CHECK_FALSE(PreferenceStore::Current().HasKey("k"));
    PreferenceStore::Current().SetInt("k", 2);
    REQUIRE(PreferenceStore::Current().Flush());
    CHECK(std::get<int>(backend->Saved().at("k")) == 2);

    PreferenceStore::SetCurrent(nullptr);
    CHECK_FALSE(PreferenceStore::Current().HasKey("k"));
}
