// The prefs file; what reads back must write again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PrefMap values;
    std::string error;
    // Only input that Read accepts is written again. The written text is not compared with
    // anything, so this exercises Write without checking its output.
    if (engine::PrefsJson::Read(text, values, error)) {
        std::string written;
        engine::PrefsJson::Write(values, written);
    }
    return 0;
}
