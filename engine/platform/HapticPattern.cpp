#include "engine/platform/HapticPattern.h"

namespace engine {
namespace {

// Shaped after the phone patterns of the same names: a tick, a double pulse that rises, a double
// that stays even, a triple that ends hard, and single impacts that grow with their weight.
constexpr int Selection[] = {10};
constexpr int Success[] = {15, 60, 30};
constexpr int Warning[] = {30, 80, 30};
constexpr int Failure[] = {30, 60, 30, 60, 50};
constexpr int LightImpact[] = {15};
constexpr int MediumImpact[] = {25};
constexpr int HeavyImpact[] = {40};

constexpr std::span<const int> Patterns[HapticKindCount] = {Selection,   Success,      Warning,     Failure,
                                                            LightImpact, MediumImpact, HeavyImpact, {}};

} // namespace

std::span<const int> HapticPattern::Of(HapticKind kind) {
    auto index = static_cast<int>(kind);
    return index >= 0 && index < HapticKindCount ? Patterns[index] : std::span<const int>{};
}

} // namespace engine
