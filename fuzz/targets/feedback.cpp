// feedback.json; every clip is missing, which the table must survive too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/feedback/FeedbackPlacementData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto noClip = [](std::string_view, std::string& problem) {
        problem = "no clips while fuzzing";
        return engine::AudioClipHandle{};
    };
    FeedbackPlacementData::Parse("feedback.json", text, noClip, error);
    return 0;
}
