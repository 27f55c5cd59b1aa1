#include "engine/prefs/MemoryPrefsBackend.h"

namespace engine {

PrefsBackend::LoadResult MemoryPrefsBackend::Load(PrefMap& out) {
    out = saved;
    return saveCount == 0 ? LoadResult::Missing : LoadResult::Loaded;
}

bool MemoryPrefsBackend::Save(const PrefMap& values) {
    // Copy-assignment reuses the nodes and string buffers of the previous save.
    saved = values;
    ++saveCount;
    return true;
}

} // namespace engine
