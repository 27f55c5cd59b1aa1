/*
 * Parses the command line's effect list into a bit mask with an optional bloom quality, and later
 * applies it to the effect records. One table ties each name to its record, and a row's position
 * is its bit in the mask, so parsing, applying and the error text stay in step.
 */
#include "src/rendering/PostprocessOption.h"

#include <iterator>

#include "src/rendering/MobilePostprocessingSettings.h"

namespace {

using RecordOf = PostprocessSettings& (*)(MobilePostprocessingSettings&);

// `record` picks the effect's record out of a settings object, seen through the shared base.
struct Effect {
    std::string_view name;
    RecordOf record;
};

// Row order fixes the bits: USE_BLOOM is bit 0 and BLUR bit 6.
constexpr Effect Effects[] = {
    {BloomSettings::Keyword,
     [](MobilePostprocessingSettings& s) -> PostprocessSettings& { return s.bloomSettings; }},
    {ChromaticAberrationSettings::Keyword,
     [](MobilePostprocessingSettings& s) -> PostprocessSettings& { return s.chromaticAbberationSettings; }},
    {ColorAdjustmentSettings::Keyword,
     [](MobilePostprocessingSettings& s) -> PostprocessSettings& { return s.adjustmentsSettings; }},
    {GrainSettings::Keyword,
     [](MobilePostprocessingSettings& s) -> PostprocessSettings& { return s.grainSettings; }},
    {VignetteSettings::Keyword,
     [](MobilePostprocessingSettings& s) -> PostprocessSettings& { return s.vignetteSettings; }},
    {ScreenDepthOutlineSettings::Keyword,
     [](MobilePostprocessingSettings& s) -> PostprocessSettings& { return s.outlineSettings; }},
    {"BLUR", [](MobilePostprocessingSettings& s) -> PostprocessSettings& { return s.blurSettings; }},
};

std::string KnownNames() {
    std::string list;
    for (const Effect& e : Effects)
        list.append(list.empty() ? "" : ", ").append(e.name);
    return list;
}

} // namespace

bool PostprocessOption::Parse(std::string_view text, PostprocessOption& out, std::string& error) {
    // Everything is collected here and copied to `out` only on success.
    PostprocessOption parsed;
    // Matches only as the whole text; inside a list "none" is an unknown effect.
    if (text == "none") {
        out = parsed;
        return true;
    }
    // One item per round. "USE_BLOOM:High,BLUR" first sets bit 0 and the quality, then bit 6,
    // which gives effects = 65.
    while (true) {
        std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        std::string_view quality;
        if (std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            quality = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        std::size_t index = 0;
        while (index < std::size(Effects) && Effects[index].name != item)
            ++index;
        if (index == std::size(Effects)) {
            error =
                "--post: unknown effect '" + std::string(item) + "' (known: " + KnownNames() + ", or none)";
            return false;
        }
        // The second test catches a colon with nothing after it: "USE_GRAIN:" leaves an empty
        // quality, but the item is now shorter than the text it came from.
        if (!quality.empty() || item != text.substr(0, comma)) {
            BloomSettings::BloomQuality chosen{};
            if (item != BloomSettings::Keyword || !BloomSettings::QualityFromName(quality, chosen)) {
                error = "--post: only USE_BLOOM takes a quality, Low, Medium or High; got '" +
                        std::string(text.substr(0, comma)) + "'";
                return false;
            }
            parsed.bloomQuality = chosen;
        }
        // Repeating an effect sets the same bit again; if bloom is repeated with qualities, the
        // last one stays.
        parsed.effects |= 1u << index;
        if (comma == std::string_view::npos) break;
        // After a trailing comma an empty item remains, which the next round refuses as unknown.
        text = text.substr(comma + 1);
    }
    out = parsed;
    return true;
}

// Writes `enabled` on every record, so what was on before does not matter. The bloom quality
// changes only if one was named.
void PostprocessOption::ApplyTo(MobilePostprocessingSettings& settings) const {
    for (std::size_t i = 0; i < std::size(Effects); ++i)
        Effects[i].record(settings).enabled = (effects >> i) & 1u;
    if (bloomQuality) settings.bloomSettings.quality = *bloomQuality;
}
