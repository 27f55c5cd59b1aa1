// The key asset; a fresh key set each run so that nothing carries over between inputs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "src/core/keys/KeyAssetFile.h"
#include "src/core/keys/KeyManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    KeyManager keys;
    std::vector<std::string> problems;
    KeyAssetFile::Read(text, keys, problems);
    return 0;
}
