/*
 * Runs PreferenceStore over DocumentPrefsBackend with a map in place of localStorage, so that a
 * page reload is just another store opened on the same map. The tests switch the answers of reads
 * and writes between opening, setting and flushing, since the moment a failure starts decides the
 * outcome. They then compare the stored text, the number of write attempts and the log with what
 * the store reports.
 */
#include "engine/core/Log.h"
#include "engine/prefs/DocumentPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"

#include <doctest/doctest.h>

#include <map>
#include <memory>
#include <string>

using namespace engine;

namespace {

// localStorage as a map, with the browser's failures on demand.
class FakeStorage final : public DocumentStorage {
public:
    // The transparent comparator lets Read look up a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> items;
    Status readAnswer = Status::Ok;
    Status writeAnswer = Status::Ok;
    int writes = 0;

    Status Read(std::string_view name, std::string& text) override {
        if (readAnswer != Status::Ok) return readAnswer;
        auto it = items.find(name);
        if (it == items.end()) return Status::Missing;
        text = it->second;
        return Status::Ok;
    }
    Status Write(std::string_view name, std::string_view text) override {
        // Counted before the failure check, so refused attempts count too. The tests use this to
        // tell a write that failed from one that was never tried.
        ++writes;
        if (writeAnswer != Status::Ok) return writeAnswer;
        items[std::string(name)] = std::string(text);
        return Status::Ok;
    }
    std::string_view Description() const override { return "localStorage"; }
};

constexpr const char* Item = "StiltRunner/prefs";

// Each call makes a fresh backend and store, so nothing carries over between two opens except what
// the storage holds.
std::unique_ptr<PreferenceStore> Open(const std::shared_ptr<FakeStorage>& storage) {
    return std::make_unique<PreferenceStore>(std::make_shared<DocumentPrefsBackend>(storage, Item));
}

int KeptAsideCount(const FakeStorage& storage) {
    int count = 0;
    // A bool adds 0 or 1, so this counts the names that begin with "StiltRunner/prefs.corrupt-".
    for (const auto& [name, text] : storage.items)
        count += name.starts_with(std::string(Item) + ".corrupt-");
    return count;
}

} // namespace

TEST_CASE("DocumentPrefsBackend: what one page saved, the next page loads, as one document") {
    auto storage = std::make_shared<FakeStorage>();
    {
        auto store = Open(storage);
        CHECK(store->LoadStatus() == PrefsBackend::LoadResult::Missing);
        store->SetInt("LevelIndex", 3);
        store->SetFloat("Volume", 0.25f);
        store->SetString("Save", "{\"coins\":12}");
        CHECK(store->Flush());
    }
    // Three preferences, one item: the whole store is written as a single document.
    CHECK(storage->items.size() == 1);
    auto reloaded = Open(storage);
    CHECK(reloaded->LoadStatus() == PrefsBackend::LoadResult::Loaded);
    CHECK(reloaded->GetInt("LevelIndex") == 3);
    CHECK(reloaded->GetFloat("Volume") == 0.25f);
    CHECK(reloaded->GetString("Save") == "{\"coins\":12}");
}

TEST_CASE("DocumentPrefsBackend: a full or refused storage warns once and plays on from memory") {
    using Status = DocumentStorage::Status;
    for (Status failure : {Status::Full, Status::Refused}) {
        CAPTURE(static_cast<int>(failure));
        auto storage = std::make_shared<FakeStorage>();
        storage->items[Item] = R"({"version":1,"entries":{"coins":{"type":"int","value":5}}})";
        const std::string before = storage->items[Item];
        LogCapture log;
        auto store = Open(storage);
        // Set only after opening, so the load succeeds with coins at 5 and the first flush is what
        // meets the failure.
        storage->writeAnswer = failure;
        store->SetInt("coins", 9);
        CHECK_FALSE(store->Flush());
        // Fails without reaching the storage: the first failure turned saving off, which the write
        // count of 1 below confirms.
        CHECK_FALSE(store->Flush());
        store->SetInt("coins", 10);
        CHECK_FALSE(store->Flush());
        CHECK(log.Count(LogLevel::Warning) == 1);
        CHECK(log.Contains(LogLevel::Warning, "[DocumentPrefsBackend] localStorage"));
        CHECK_FALSE(store->SavingOffReason().empty());
        // Tried once; after that the game runs from memory and the stored document is untouched.
        CHECK(storage->writes == 1);
        CHECK(store->GetInt("coins") == 10);
        CHECK(storage->items[Item] == before);
    }
}

TEST_CASE("DocumentPrefsBackend: a storage refused from the start gives an empty store and one warning") {
    auto storage = std::make_shared<FakeStorage>();
    storage->readAnswer = DocumentStorage::Status::Refused;
    LogCapture log;
    auto store = Open(storage);
    // A refused read is reported like an absent document, so the game starts with an empty store,
    // not with an error.
    CHECK(store->LoadStatus() == PrefsBackend::LoadResult::Missing);
    store->SetInt("coins", 1);
    CHECK_FALSE(store->Flush());
    // The refusal at load already turned saving off, so the flush fails before any write is tried.
    CHECK(storage->writes == 0);
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Count(LogLevel::Error) == 0);
}

TEST_CASE("DocumentPrefsBackend: an unreadable document is kept aside under a free name, then replaced") {
    auto storage = std::make_shared<FakeStorage>();
    storage->items[Item] = "{\"version\":1,\"entries\":{"; // cut off mid-write by an older build
    LogCapture log;
    auto first = Open(storage);
    CHECK(first->LoadStatus() == PrefsBackend::LoadResult::Unreadable);
    // The copy is made while loading, before any flush. The flush below can therefore replace the
    // document without losing the damaged text.
    CHECK(KeptAsideCount(*storage) == 1);
    CHECK(log.Contains(LogLevel::Error, "localStorage StiltRunner/prefs: unreadable"));
    first->SetInt("coins", 2);
    CHECK(first->Flush());

    // The same second again: the earlier copy is never overwritten.
    storage->items[Item] = "not json";
    // Different damaged text this time, so the two copies can be told apart. A count of 2 means
    // the second open chose another name.
    auto second = Open(storage);
    CHECK(second->LoadStatus() == PrefsBackend::LoadResult::Unreadable);
    CHECK(KeptAsideCount(*storage) == 2);
    // Each copy must hold one of the two damaged texts. The item itself is skipped, as it is no
    // copy.
    for (const auto& [name, text] : storage->items)
        if (name != Item) CHECK((text == "not json" || text == "{\"version\":1,\"entries\":{"));
}

TEST_CASE("DocumentPrefsBackend: an unreadable document that cannot be kept aside is never overwritten") {
    auto storage = std::make_shared<FakeStorage>();
    storage->items[Item] = "garbage";
    // Makes the attempt to keep a copy fail during the open below, which leaves the damaged text
    // in one place only.
    storage->writeAnswer = DocumentStorage::Status::Full;
    LogCapture log;
    auto store = Open(storage);
    CHECK(store->LoadStatus() == PrefsBackend::LoadResult::Unreadable);
    // Writes work again, yet the flush must still fail: what counts is that no copy was made at
    // load, not whether the storage would accept a write now.
    storage->writeAnswer = DocumentStorage::Status::Ok;
    store->SetInt("coins", 4);
    CHECK_FALSE(store->Flush());
    CHECK(storage->items[Item] == "garbage");
    CHECK(log.Contains(LogLevel::Error, "will not overwrite it"));
}
