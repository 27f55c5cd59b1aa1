#pragma once
// Starts a save test from an empty in-memory store and reloads the process-wide sets from it.
// Restart() builds a new store over the same backend: what the next launch of the game finds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/events/PrefsChanged.h"
#include "src/core/events/SavableChanged.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"

namespace testing {

struct SaveFixture {
    std::shared_ptr<engine::MemoryPrefsBackend> backend = std::make_shared<engine::MemoryPrefsBackend>();

    SaveFixture() { Restart(); }
    ~SaveFixture() {
        engine::PreferenceStore::SetCurrent(nullptr);
        ReloadSets();
    }

    void Restart() {
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>(backend));
        ReloadSets();
    }
    static void ReloadSets() {
        GameState::Default().Reload();
        GameSettings::Default().Reload();
    }

    static engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }
    static std::string Document(std::string_view key) { return Store().GetString(key); }
    // What reached the backend with the last flush.
    std::string Flushed(const std::string& key) const {
        auto it = backend->Saved().find(key);
        const std::string* text =
            it == backend->Saved().end() ? nullptr : std::get_if<std::string>(&it->second);
        return text ? *text : std::string();
    }
    int Flushes() const { return backend->SaveCount(); }
    // Storage holds all the store holds: no part of a change waits for a later flush.
    bool AllFlushed() const {
        return Flushed(GameState::Key) == Document(GameState::Key) &&
               Flushed(GameSettings::Key) == Document(GameSettings::Key);
    }
};

// Records the savables named by every SavableChanged and the number of PrefsChanged delivered.
struct BusLog {
    std::vector<const Savable*> changed;
    int prefsChanged = 0;

    BusLog() {
        SavableChanged::AddListener<&BusLog::OnChanged>(this);
        PrefsChanged::AddListener<&BusLog::OnPrefs>(this);
    }
    ~BusLog() {
        SavableChanged::RemoveListener<&BusLog::OnChanged>(this);
        PrefsChanged::RemoveListener<&BusLog::OnPrefs>(this);
    }
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    void OnChanged(const SavableChanged& e) { changed.push_back(e.Savable.get()); }
    void OnPrefs(const PrefsChanged&) { ++prefsChanged; }
};

} // namespace testing
