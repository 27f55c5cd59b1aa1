// design.json through the loader's text entry, each input on an empty asset database.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    DesignLoader::LoadText(text, error);
    // The loader refuses a second load, so each input starts from an empty database.
    AssetDatabase::Clear();
    return 0;
}
