/*
 * Keeps the named assets in a single list that owns them and is searched linearly by name.
 * Additions pass through AddErased, whose checks keep names unique, so a lookup or removal can
 * stop at the first match.
 */
#include "src/core/assets/AssetDatabase.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
constexpr const char* LogName = "AssetDatabase";
}

std::vector<std::unique_ptr<DataAsset>>& AssetDatabase::Assets() {
    // Built on first use, so assets can be added even during static initialisation.
    static std::vector<std::unique_ptr<DataAsset>> assets;
    return assets;
}

DataAsset* AssetDatabase::AddErased(std::string name, std::unique_ptr<DataAsset> asset) {
    if (!asset) {
        engine::Log::Error(LogName, "cannot add a missing asset as \"" + name + "\"");
        return nullptr;
    }
    if (name.empty()) {
        engine::Log::Error(LogName, "cannot add an asset without a name");
        return nullptr;
    }
    if (FindErased(name)) {
        engine::Log::Error(LogName, "an asset named \"" + name + "\" exists already");
        return nullptr;
    }
    asset->name = std::move(name);
    Assets().push_back(std::move(asset));
    // The list may move its owning pointers as it grows, but the assets stay where they are, so
    // this address remains valid until removal.
    return Assets().back().get();
}

DataAsset* AssetDatabase::FindErased(std::string_view name) {
    for (const auto& asset : Assets())
        if (asset->name == name) return asset.get();
    return nullptr;
}

bool AssetDatabase::Remove(std::string_view name) {
    auto& assets = Assets();
    auto it =
        std::find_if(assets.begin(), assets.end(), [&](const auto& asset) { return asset->name == name; });
    if (it == assets.end()) return false;
    // Out of the list before it dies, so nothing finds a half-destroyed asset.
    std::unique_ptr<DataAsset> removed = std::move(*it);
    assets.erase(it);
    return true;
}

void AssetDatabase::Clear() {
    std::vector<std::unique_ptr<DataAsset>> removed;
    // The shared list is already empty when the assets are destroyed at the end of the scope.
    removed.swap(Assets());
}
