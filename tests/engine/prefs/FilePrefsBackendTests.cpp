/*
 * Runs PreferenceStore over FilePrefsBackend on real files, mostly by flushing one store and
 * opening another on the same path to see what reached the disk. Loading happens while the store
 * is constructed, so a case plants its file first, and one that checks load messages starts a
 * LogCapture before calling Open. Separate TempFolder directories keep the checks on exact file
 * names and counts independent of each other.
 */
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsJson.h"

#include <doctest/doctest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

using namespace engine;
using prefs_test::TempFolder;

namespace {

// Each call builds a new backend, so a second store on the same path does not reuse the first
// one's backend object.
PreferenceStore Open(const std::filesystem::path& file) {
    return PreferenceStore(std::make_shared<FilePrefsBackend>(file));
}

// Comes back in name order, since FileNames sorts; that need not be the order in which the files
// were set aside.
std::vector<std::string> KeptFiles(const TempFolder& folder) {
    std::vector<std::string> kept;
    for (const std::string& name : folder.FileNames())
        if (name.starts_with("prefs.json.corrupt-")) kept.push_back(name);
    return kept;
}

} // namespace

TEST_CASE("FilePrefsBackend: every type reads back from the file in a new store") {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.json";
    // The ends of the int range, plus 123456789, which would come back as 123456792 if it ever
    // passed through a float.
    const int ints[] = {0, 1, -1, 123456789, INT_MAX, INT_MIN};
    using Limits = std::numeric_limits<float>;
    // -0.0f equals 0.0f under ==, and infinity has no JSON number form. 3.0f has no fraction, yet
    // must still come back as a float.
    const float floats[] = {
        0.1f, 1e-30f, -7.75f, -0.0f, 3.0f, Limits::max(), Limits::denorm_min(), Limits::infinity()};
    // The explicit length 8 keeps the bytes after the NUL, where a plain literal would stop at
    // "nul". The last string puts its quotes behind 10000 plain characters, so escaping is still
    // needed late in a long value.
    const std::string strings[] = {"",
                                   "say \"hi\"",
                                   "two\nlines\tand \\ slash",
                                   "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x8f\x83",
                                   std::string("nul\0byte", 8),
                                   "\xff not UTF-8",
                                   std::string(10000, 'z') + "\"end\""};
    {
        PreferenceStore store = Open(file);
        for (int value : ints)
            store.SetInt("int " + std::to_string(value), value);
        for (size_t i = 0; i < std::size(floats); ++i)
            store.SetFloat("float " + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(strings); ++i)
            store.SetString("string " + std::to_string(i), strings[i]);
        store.SetString("key with \"quotes\" and \xc3\xbc", "k");
        REQUIRE(store.Flush());
        CHECK_FALSE(store.IsDirty());
    }
    LogCapture log;
    PreferenceStore store = Open(file);
    CHECK(store.LoadStatus() == PrefsBackend::LoadResult::Loaded);
    CHECK(log.Count(LogLevel::Error) == 0);
    // The fallbacks 42, 42.0f and "default" are not among the stored values, so a lost key cannot
    // pass as a match.
    for (int value : ints)
        CHECK(store.GetInt("int " + std::to_string(value), 42) == value);
    for (size_t i = 0; i < std::size(floats); ++i) {
        INFO("float " << i);
        // Compares bits because == cannot tell the zeros apart: -0.0f is 0x80000000 and 0.0f is
        // 0x00000000.
        CHECK(std::bit_cast<std::uint32_t>(store.GetFloat("float " + std::to_string(i), 42.0f)) ==
              std::bit_cast<std::uint32_t>(floats[i]));
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        INFO("string " << i);
        CHECK(store.GetString("string " + std::to_string(i), "default") == strings[i]);
    }
    CHECK(store.GetString("key with \"quotes\" and \xc3\xbc") == "k");
}

TEST_CASE("FilePrefsBackend: deleting keys persists, and after DeleteAll the file holds no keys") {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.json";
    {
        PreferenceStore store = Open(file);
        store.SetInt("a", 1);
        store.SetString("b", "two");
        store.SetFloat("c", 3.5f);
        REQUIRE(store.Flush());
    }
    {
        PreferenceStore store = Open(file);
        // The delete alone must make the store dirty; otherwise Flush would skip the save and b
        // would be back in the next store.
        store.DeleteKey("b");
        REQUIRE(store.Flush());
    }
    {
        PreferenceStore store = Open(file);
        CHECK(store.GetInt("a") == 1);
        CHECK_FALSE(store.HasKey("b"));
        CHECK(store.GetFloat("c") == 3.5f);
        store.DeleteAll();
        REQUIRE(store.Flush());
    }
    PrefMap onDisk;
    std::string error;
    // Parses the file directly, because a store without keys looks the same whether the file holds
    // no entries or is gone altogether.
    REQUIRE(PrefsJson::Read(TempFolder::Read(file), onDisk, error));
    CHECK(onDisk.empty());
    PreferenceStore store = Open(file);
    CHECK_FALSE(store.HasKey("a"));
    CHECK_FALSE(store.HasKey("c"));
}

TEST_CASE("FilePrefsBackend: a missing file is an empty store, the first real flush creates it") {
    TempFolder folder;
    // The data folder does not exist yet either, so the first save has to create it along with the
    // file.
    const auto file = folder.Path() / "data" / "prefs.json";
    LogCapture log;
    PreferenceStore store = Open(file);
    CHECK(store.LoadStatus() == PrefsBackend::LoadResult::Missing);
    CHECK(log.Lines().empty());
    // Nothing has changed yet, so Flush succeeds without writing.
    REQUIRE(store.Flush());
    CHECK_FALSE(std::filesystem::exists(file));

    store.SetInt("x", 1);
    REQUIRE(store.Flush());
    CHECK(Open(file).GetInt("x") == 1);
}

TEST_CASE("FilePrefsBackend: an unreadable file is kept aside, reported once, and the store starts empty") {
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    const std::string good =
        R"({"version":1,"entries":{"a":{"type":"int","value":1},"b":{"type":"string","value":"xyz"}}})";
    // problem is a piece of the expected log message, with the path of the bad field where there
    // is one. The truncated case keeps 45 of 90 bytes and breaks off inside the name of a's value
    // field; the bad hex has three digits, which do not fill whole bytes.
    const Case cases[] = {
        {"not JSON", "hello", "parse error"},
        {"empty", "", "parse error"},
        {"truncated", good.substr(0, good.size() / 2), "parse error"},
        {"not an object", "[1,2,3]", "expected an object"},
        {"no entries", R"({"version":1})", "entries: missing field"},
        {"newer version", R"({"version":2,"entries":{}})", "version: expected 1, got 2"},
        {"int holding a fraction", R"({"version":1,"entries":{"a":{"type":"int","value":1.5}}})",
         "entries.a.value: expected an integer, got 1.5"},
        {"unknown type", R"({"version":1,"entries":{"a":{"type":"bool","value":true}}})", "entries.a.type"},
        {"bad hex", R"({"version":1,"entries":{"a":{"type":"string","hex":"abc"}}})", "entries.a.hex"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // A new folder per case, so exactly one kept file can be expected each time.
        TempFolder folder;
        const auto file = folder.Path() / "prefs.json";
        TempFolder::Write(file, c.bytes);

        LogCapture log;
        PreferenceStore store = Open(file);
        CHECK(store.LoadStatus() == PrefsBackend::LoadResult::Unreadable);
        // Some of the inputs name an entry a, but nothing from a rejected file may reach the
        // store.
        CHECK_FALSE(store.HasKey("a"));
        CHECK(log.Count(LogLevel::Error) == 1);
        CHECK(log.Contains(LogLevel::Error, file.string()));
        CHECK(log.Contains(LogLevel::Error, c.problem));

        std::vector<std::string> kept = KeptFiles(folder);
        REQUIRE(kept.size() == 1);
        CHECK(log.Contains(LogLevel::Error, kept[0]));
        CHECK(TempFolder::Read(folder.Path() / kept[0]) == c.bytes);

        // Saving afterwards writes a fresh file and leaves the kept one alone.
        store.SetInt("fresh", 1);
        REQUIRE(store.Flush());
        CHECK(Open(file).GetInt("fresh") == 1);
        CHECK(TempFolder::Read(folder.Path() / kept[0]) == c.bytes);
    }
}

// Each Open sets the current garbage aside while loading, so the three kept names must differ even
// when the loads follow each other at once.
TEST_CASE("FilePrefsBackend: a second unreadable file never replaces the first kept one") {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.json";
    LogCapture log;
    TempFolder::Write(file, "first garbage");
    Open(file);
    TempFolder::Write(file, "second garbage");
    Open(file);
    TempFolder::Write(file, "third garbage");
    Open(file);

    std::vector<std::string> kept = KeptFiles(folder);
    REQUIRE(kept.size() == 3);
    std::vector<std::string> contents;
    for (const std::string& name : kept)
        contents.push_back(TempFolder::Read(folder.Path() / name));
    // Sorting by content keeps the check independent of how the kept names happen to sort.
    std::sort(contents.begin(), contents.end());
    CHECK(contents == std::vector<std::string>{"first garbage", "second garbage", "third garbage"});
}

TEST_CASE("FilePrefsBackend: temporary files left by a crash are removed on load") {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.json";
    {
        PreferenceStore store = Open(file);
        store.SetInt("a", 1);
        REQUIRE(store.Flush());
    }
    // Looks like a save cut off halfway. The unrelated notes.txt checks that the cleanup goes by
    // name and spares other files.
    TempFolder::Write(folder.Path() / "prefs.json.tmp-99999-1", R"({"version":1,"entr)");
    TempFolder::Write(folder.Path() / "notes.txt", "not ours");

    LogCapture log;
    PreferenceStore store = Open(file);
    CHECK(store.GetInt("a") == 1);
    CHECK(log.Lines().empty());
    CHECK(folder.FileNames() == std::vector<std::string>{"notes.txt", "prefs.json", "prefs.json.lock"});
}

TEST_CASE("FilePrefsBackend: a flush that cannot write is reported and keeps the changes pending") {
    TempFolder folder;
    TempFolder::Write(folder.Path() / "blocker", "a file where a folder should be");
    // The parent is a regular file, so no folder can be made there, not even by root, whom mere
    // permissions would not stop.
    const auto file = folder.Path() / "blocker" / "prefs.json";
    PreferenceStore store = Open(file);
    store.SetInt("a", 1);

    // Starts after Open, so the single error counted below comes from Flush.
    LogCapture log;
    CHECK_FALSE(store.Flush());
    // Staying dirty is what lets a later Flush try again instead of skipping the save.
    CHECK(store.IsDirty());
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains(LogLevel::Error, file.string()));
}
