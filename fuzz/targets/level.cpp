// Level files: any bytes must give a level or one error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/level/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelDefinition level;
    std::string error;
    LevelLoader::ParseLevel("fuzz.json", text, level, error);
    LevelModuleDefinition module;
    LevelLoader::ParseModule("fuzz.json", text, module, error);
    return 0;
}
