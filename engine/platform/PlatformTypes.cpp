/*
 * Maps both enums to names held in string literals, so the returned views stay valid for the whole
 * run.
 */
#include "engine/platform/PlatformTypes.h"

namespace engine {

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Desktop:
        return "Desktop";
    case RuntimePlatform::Web:
        return "Web";
    case RuntimePlatform::Headless:
        return "Headless";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IOS:
        return "IOS";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

std::string_view ToString(HapticKind kind) {
    // Indexed by the enum's number, so the order must follow HapticKind: LightImpact is 4 and
    // takes the fifth name.
    static constexpr std::string_view Names[HapticKindCount] = {
        "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact", "None"};
    auto index = static_cast<int>(kind);
    return index >= 0 && index < HapticKindCount ? Names[index] : "Unknown";
}

} // namespace engine
