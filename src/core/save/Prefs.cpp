/*
 * Passes each preference call to the engine's current store, which is looked up anew every time
 * rather than kept. The setters raise no event here, while both deletes raise PrefsChanged.
 */
#include "src/core/save/Prefs.h"

#include "engine/prefs/PreferenceStore.h"
#include "src/core/events/PrefsChanged.h"

namespace {

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Current();
}

} // namespace

void Prefs::Save() {
    Store().Flush();
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool Prefs::GetBool(std::string_view key, bool defaultValue) {
    // Booleans are kept as the integers 1 and 0. Only 1 reads as true, so a stored 2 gives false
    // whatever the default.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}
void Prefs::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void Prefs::Delete(std::string_view key) {
    Store().DeleteKey(key);
    // Raised after the deletion and without checking whether the key existed.
    PrefsChanged::Raise();
}

void Prefs::DeleteAll() {
    Store().DeleteAll();
    PrefsChanged::Raise();
}
