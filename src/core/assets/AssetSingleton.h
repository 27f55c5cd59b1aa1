#pragma once
// Base of a data asset of which the packaged resources hold exactly one:
//   class DesignSetup : public AssetSingleton<DesignSetup> { ... };
//   DesignSetup* setup = DesignSetup::Instance();
// The asset is looked up lazily and cached while it lives. With none present Instance() returns
// nullptr and looks again on the next call; with several it throws InvalidOperationError on every
// call and caches nothing, since picking one would hide a content mistake.
#include <vector>

#include "engine/core/Object.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DataAsset.h"
#include "src/core/assets/InvalidOperationError.h"

template <class T> class AssetSingleton : public DataAsset {
public:
    static T* Instance() {
        if (T* alive = instance.get()) return alive;
        std::vector<T*> candidates;
        AssetDatabase::AllOf(candidates);
        if (candidates.size() > 1) throw InvalidOperationError();
        instance = candidates.empty() ? nullptr : candidates.front();
        return instance.get();
    }

private:
    static inline engine::Ref<T> instance;
};
