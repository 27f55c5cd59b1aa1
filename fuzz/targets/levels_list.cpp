// The levels list (a --levels override) applied on an empty set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/level/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelSet set;
    std::string error;
    LevelLoader::LoadOverrideText("levels.json", text, set, error);
    return 0;
}
