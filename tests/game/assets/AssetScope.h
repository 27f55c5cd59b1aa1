#pragma once
// Starts and ends a test with an empty AssetDatabase, so tests cannot see each other's assets.
#include "src/core/assets/AssetDatabase.h"

namespace assets_test {

struct AssetScope {
    AssetScope() { AssetDatabase::Clear(); }
    ~AssetScope() { AssetDatabase::Clear(); }
    AssetScope(const AssetScope&) = delete;
    AssetScope& operator=(const AssetScope&) = delete;
};

} // namespace assets_test
