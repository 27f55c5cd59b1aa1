#pragma once
// Small value types shared by the platform interface and the application facts.
#include <cstdint>
#include <string_view>

namespace engine {

// Where the program runs. Android and IOS exist so game code can name them; no backend here
// reports them yet.
enum class RuntimePlatform : std::uint8_t { Desktop, Web, Headless, Android, IOS };

// Haptic patterns, with the names and numbers the game's vibration types use, so a game value
// converts with a cast. None plays nothing.
enum class HapticKind : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};
inline constexpr int HapticKindCount = 8;

std::string_view ToString(RuntimePlatform platform);
std::string_view ToString(HapticKind kind);

} // namespace engine
