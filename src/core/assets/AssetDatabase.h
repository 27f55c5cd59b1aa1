#pragma once
// The packaged resources: every named data asset of the process, owned here. Content loaders add
// their assets at start; game code finds them by name or by class. Names are unique: adding under
// a taken name is refused rather than silently dropping the asset others may already hold.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/assets/DataAsset.h"

class AssetDatabase {
public:
    // Takes ownership and names the asset. Returns it, or nullptr (logged) when the asset is null,
    // the name is empty or the name is taken; a refused asset is destroyed.
    template <class T> static T* Add(std::string name, std::unique_ptr<T> asset) {
        return static_cast<T*>(AddErased(std::move(name), std::unique_ptr<DataAsset>(asset.release())));
    }

    // The asset of that name if it is a T, else nullptr.
    template <class T> static T* Find(std::string_view name) { return dynamic_cast<T*>(FindErased(name)); }

    // Appends every asset that is a T, in the order they were added.
    template <class T> static void AllOf(std::vector<T*>& out) {
        for (const auto& asset : Assets())
            if (auto* typed = dynamic_cast<T*>(asset.get())) out.push_back(typed);
    }

    static bool Contains(std::string_view name) { return FindErased(name) != nullptr; }
    static std::size_t Count() { return Assets().size(); }

    // Destroys the asset of that name; every Ref to it reads as empty afterwards. False if none.
    static bool Remove(std::string_view name);
    // Destroys every asset (tests, tools).
    static void Clear();

private:
    static DataAsset* AddErased(std::string name, std::unique_ptr<DataAsset> asset);
    static DataAsset* FindErased(std::string_view name);
    static std::vector<std::unique_ptr<DataAsset>>& Assets();
};
