// One translation table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "src/core/localization/LocalizationParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view borrows the fuzzer's buffer and carries its length, as the input need not end in
    // NUL.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Localization::Internal::Language> languages;
    // The result is ignored, since rejected input is fine.
    Localization::Internal::LocalizationParser::TryParseLanguages(text, "fuzz.csv", languages);
    return 0;
}
