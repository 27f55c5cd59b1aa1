/*
 * Maps each class to its file, its loader and the outcome of its one load attempt. GetErased runs
 * Load on the first request and answers from the entry afterwards, whether that attempt worked or
 * not. Nothing here locks, so calls from several threads need ordering from outside.
 */
#include "engine/resources/DataAssets.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <exception>
#include <unordered_map>

namespace engine {
namespace {

constexpr const char* LogName = "DataAssets";

struct Entry {
    std::string path;
    std::function<std::shared_ptr<const void>(std::string_view, std::string&)>
        load; // empty: Get was called for a class nobody registered
    std::shared_ptr<const void> asset;
    bool attempted = false;
};

// Node-based, so a loader may Get another asset (adding an entry) while its own entry is in use.
std::unordered_map<std::type_index, Entry>& Entries() {
    // Built on first use, so classes can register from static initialisers in other files.
    static std::unordered_map<std::type_index, Entry> entries;
    return entries;
}

std::shared_ptr<const void> Load(const Entry& entry) {
    std::string text, error;
    if (!Resources::ReadText(entry.path, text, error)) {
        Log::Error(LogName, error);
        return nullptr;
    }
    std::shared_ptr<const void> asset;
    try {
        asset = entry.load(text, error);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "the loader failed with an unknown exception";
    }
    // A returned asset counts as success even if the loader also wrote to `error`.
    if (asset) return asset;
    if (error.empty()) error = "the loader rejected it without saying why";
    // Loaders built on JsonReader already start with the file name.
    if (!error.starts_with(entry.path + ": ")) error = entry.path + ": " + error;
    Log::Error(LogName, error);
    return nullptr;
}

} // namespace

void DataAssets::RegisterErased(std::type_index type, std::string relativePath, ErasedLoader loader) {
    // Assigning over an entry drops its asset, so pointers from earlier Get calls must not be used
    // afterwards.
    Entries()[type] = Entry{std::move(relativePath), std::move(loader), nullptr, false};
}

const void* DataAssets::GetErased(std::type_index type) {
    Entry& entry = Entries()[type];
    if (entry.attempted) return entry.asset.get();
    // Set before loading, so a loader that asks for its own class gets null instead of recursing.
    entry.attempted = true;
    if (!entry.load) {
        Log::Error(LogName, std::string("no data asset is registered for ") + type.name());
        return nullptr;
    }
    entry.asset = Load(entry);
    return entry.asset.get();
}

bool DataAssets::IsRegisteredErased(std::type_index type) {
    auto it = Entries().find(type);
    // An entry alone proves nothing: GetErased adds one for unregistered classes, with an empty
    // loader.
    return it != Entries().end() && it->second.load;
}

void DataAssets::Unload() {
    // Pointers handed out by Get may dangle after this.
    for (auto& [type, entry] : Entries()) {
        entry.asset.reset();
        entry.attempted = false;
    }
}

void DataAssets::Clear() {
    Entries().clear();
}

} // namespace engine
