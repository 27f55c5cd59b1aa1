#pragma once
// Keeps the last saved map in memory, so a second store built on the same backend sees exactly what
// the first one flushed. The default backend for tests and for a store nobody configured.
#include "engine/prefs/PrefsBackend.h"

namespace engine {

class MemoryPrefsBackend final : public PrefsBackend {
public:
    LoadResult Load(PrefMap& out) override;
    bool Save(const PrefMap& values) override;

    const PrefMap& Saved() const { return saved; }
    int SaveCount() const { return saveCount; }

private:
    PrefMap saved;
    int saveCount = 0;
};

} // namespace engine
