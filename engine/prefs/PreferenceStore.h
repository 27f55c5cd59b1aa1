#pragma once
// Typed key-value preferences (int, float, string). Values live in memory, so reads and writes are
// cheap; the backend persists the whole map only on Flush(), which does nothing while nothing
// changed, so the app can flush on every pause and on exit.
// A key holds one type: reading it as another type gives the default, and setting it with another
// type replaces it. Keys must be valid UTF-8 (every backend stores text).
#include "engine/prefs/PrefsBackend.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    // In memory only.
    PreferenceStore();
    // Loads everything the backend holds; a backend shared by two stores lets a test "restart".
    explicit PreferenceStore(std::shared_ptr<PrefsBackend> backend);
    // Two copies flushing to one backend would overwrite each other's changes.
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) = default;
    PreferenceStore& operator=(PreferenceStore&&) = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored string without a copy; nullptr when the key is absent or holds another type.
    // Valid until the key is next set or deleted.
    const std::string* FindString(std::string_view key) const;
    // The stored value whatever its type; nullptr when the key is absent. Valid as FindString's.
    const PrefValue* FindValue(std::string_view key) const { return Find(key); }

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // Copies into the existing value's buffer when the key already holds a string.
    void SetString(std::string_view key, std::string_view value);
    // Takes the buffer over: a large document built by the caller is stored without a copy.
    void SetString(std::string_view key, std::string&& value);
    void SetString(std::string_view key, const char* value) { SetString(key, std::string_view(value)); }
    // Stores a value of any type, as it was: how data that cannot be read is set aside unchanged.
    void SetValue(std::string_view key, PrefValue value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Persists every change since the last successful flush; true when there was nothing to do.
    // On failure the store stays dirty, so the next flush tries again.
    bool Flush();
    bool IsDirty() const { return dirty; }
    PrefsBackend::LoadResult LoadStatus() const { return loadStatus; }
    // See PrefsBackend::SavingOffReason: empty while flushes can reach permanent storage.
    std::string SavingOffReason() const { return backend->SavingOffReason(); }

    // The process-wide store the game's save system uses. If none was set, an in-memory one.
    static PreferenceStore& Current();
    // Replaces the current store (nullptr: a fresh in-memory one). The old store is destroyed
    // without flushing: flush it first if its changes matter. References to it become invalid.
    static PreferenceStore& SetCurrent(std::unique_ptr<PreferenceStore> store);

private:
    PrefValue* Find(std::string_view key);
    const PrefValue* Find(std::string_view key) const;
    // The value of key, added when absent; nullptr for a key that cannot be stored.
    PrefValue* Slot(std::string_view key, bool& inserted);

    std::shared_ptr<PrefsBackend> backend;
    PrefMap values;
    PrefsBackend::LoadResult loadStatus = PrefsBackend::LoadResult::Missing;
    bool dirty = false;
};

} // namespace engine
