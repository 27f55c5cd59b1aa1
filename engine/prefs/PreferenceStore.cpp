/*
 * Holds the preference map in memory and passes it whole to a backend when flushed. The
 * constructor fills the map from the backend; getters go through Find and fall back to the default
 * when the key is absent or holds another type. Setters go through Slot, which finds or adds the
 * entry, and raise dirty only for a real change. Flush saves nothing while dirty is false, so code
 * that alters the map must raise it.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/BitCast.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PrefsJson.h"

#include <cstdint>

namespace engine {
namespace {

// Created on the first call, so a store can be set or fetched during static initialisation in
// another source file.
std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}

} // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(std::make_shared<MemoryPrefsBackend>()) {}

PreferenceStore::PreferenceStore(std::shared_ptr<PrefsBackend> backend) : backend(std::move(backend)) {
    // The parameter hides the member of the same name and has already been moved from, so this->
    // is needed. A null backend is replaced because Load and Flush call through it unchecked.
    if (!this->backend) this->backend = std::make_shared<MemoryPrefsBackend>();
    loadStatus = this->backend->Load(values);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const PrefValue* value = Find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* value = Find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* text = FindString(key);
    return text ? *text : std::string(defaultValue);
}

const std::string* PreferenceStore::FindString(std::string_view key) const {
    const PrefValue* value = Find(key);
    return value ? std::get_if<std::string>(value) : nullptr;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    bool inserted = false;
    PrefValue* slot = Slot(key, inserted);
    if (!slot) return;
    const int* current = std::get_if<int>(slot);
    // A new slot starts as int 0, so without the inserted test, setting an absent key to 0 would
    // look like no change: dirty would stay false and the new entry would not be flushed.
    if (!inserted && current && *current == value) return;
    *slot = value;
    dirty = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    bool inserted = false;
    PrefValue* slot = Slot(key, inserted);
    if (!slot) return;
    // Bitwise, so -0 replaces 0 and setting NaN again is recognised as no change.
    const float* current = std::get_if<float>(slot);
    if (!inserted && current && BitCast<std::uint32_t>(*current) == BitCast<std::uint32_t>(value)) return;
    *slot = value;
    dirty = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    bool inserted = false;
    PrefValue* slot = Slot(key, inserted);
    if (!slot) return;
    if (std::string* current = std::get_if<std::string>(slot)) {
        if (!inserted && *current == value) return;
        current->assign(value);
    } else {
        slot->emplace<std::string>(value);
    }
    dirty = true;
}

void PreferenceStore::SetString(std::string_view key, std::string&& value) {
    bool inserted = false;
    PrefValue* slot = Slot(key, inserted);
    if (!slot) return;
    if (std::string* current = std::get_if<std::string>(slot)) {
        // On an equal value the function returns before the move, so the caller's string keeps its
        // contents.
        if (!inserted && *current == value) return;
        *current = std::move(value);
    } else {
        slot->emplace<std::string>(std::move(value));
    }
    dirty = true;
}

void PreferenceStore::SetValue(std::string_view key, PrefValue value) {
    bool inserted = false;
    PrefValue* slot = Slot(key, inserted);
    if (!slot || (!inserted && *slot == value)) return;
    *slot = std::move(value);
    dirty = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    dirty = true;
}

void PreferenceStore::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

bool PreferenceStore::Flush() {
    if (!dirty) return true;
    if (!backend->Save(values)) return false;
    dirty = false;
    return true;
}

PreferenceStore& PreferenceStore::Current() {
    std::unique_ptr<PreferenceStore>& current = CurrentSlot();
    if (!current) current = std::make_unique<PreferenceStore>();
    return *current;
}

PreferenceStore& PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    // A null store leaves the slot empty, and Current() then fills it with an in-memory one.
    CurrentSlot() = std::move(store);
    return Current();
}

PrefValue* PreferenceStore::Find(std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

const PrefValue* PreferenceStore::Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

PrefValue* PreferenceStore::Slot(std::string_view key, bool& inserted) {
    // Looked up first, so the UTF-8 check runs only for a key about to be added.
    if (PrefValue* existing = Find(key)) {
        inserted = false;
        return existing;
    }
    if (!PrefsJson::IsValidUtf8(key)) {
        Log::Error("PreferenceStore", "a key that is not valid UTF-8 cannot be stored");
        return nullptr;
    }
    inserted = true;
    // Map nodes stay put when other keys are added, so the returned pointer lasts until this entry
    // is erased.
    return &values.emplace(std::string(key), PrefValue{}).first->second;
}

} // namespace engine
