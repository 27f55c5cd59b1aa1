#include "src/core/keys/SecureAssetString.h"

#include <chrono>
#include <random>

#include "src/core/keys/Utf16Text.h"

namespace KeyManagement::Internal {

static_assert(SecureAssetString::KEY > 1, "savedKey is drawn below half of KEY");

bool SecureAssetString::SetValue(std::string_view value) {
    std::u16string units;
    if (!Utf16Text::FromUtf8(value, units)) return false;
    savedKey = DrawKey();
    savedValue = Scramble(units, savedKey);
    return true;
}

std::string SecureAssetString::GetValue() const {
    std::string plain;
    return TryGetValue(plain) ? plain : std::string();
}

bool SecureAssetString::TryGetValue(std::string& out, std::size_t* badUnit) const {
    return Utf16Text::ToUtf8(Scramble(savedValue, savedKey), out, badUnit);
}

bool SecureAssetString::AppendValue(std::string_view value) {
    std::string whole;
    if (!TryGetValue(whole)) return false;
    whole.append(value);
    return SetValue(whole);
}

std::u16string SecureAssetString::Scramble(std::u16string_view units, std::int32_t key) {
    const auto mask = static_cast<std::uint32_t>(key) ^ static_cast<std::uint32_t>(KEY);
    std::u16string out(units.size(), u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        out[i] = static_cast<char16_t>((units[i] ^ mask) & 0xFFFFu);
    return out;
}

// A fresh generator per draw, seeded from the clock and the system's entropy, so two assets
// written in the same second still differ; the shared game generator stays untouched (its seeded
// sequence is what replays rely on).
std::int32_t SecureAssetString::DrawKey() {
    std::random_device entropy;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32), entropy()};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::int32_t> draw(0, KEY / 2 - 1);
    // A key whose low 16 bits cancel KEY's would store the text as it is: draw again.
    std::int32_t key = draw(generator);
    while (((static_cast<std::uint32_t>(key) ^ static_cast<std::uint32_t>(KEY)) & 0xFFFFu) == 0)
        key = draw(generator);
    return key;
}

} // namespace KeyManagement::Internal
