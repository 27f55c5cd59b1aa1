#pragma once
// Which post-processing effects a run shows, as the command line gives them (--post):
//   none                         every effect off
//   KEYWORD[,KEYWORD...]         exactly these on, with the designer's values for the rest
// Keywords are the shader's: USE_BLOOM, USE_ABERRATION, USE_ADJUSTMENTS, USE_GRAIN, USE_VIGNETTE,
// USE_SCREEN_OUTLINE, and BLUR for the blur, which has none. Bloom may name its quality:
// USE_BLOOM:Low, USE_BLOOM:Medium or USE_BLOOM:High.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/rendering/BloomSettings.h"

struct MobilePostprocessingSettings;

class PostprocessOption {
public:
    // Bits by effect, in the order of the list above (BLUR last).
    std::uint32_t effects = 0;
    std::optional<BloomSettings::BloomQuality> bloomQuality;

    // False with error = one line naming the problem; out is then left as it was.
    static bool Parse(std::string_view text, PostprocessOption& out, std::string& error);
    // Switches the named effects on and every other one off; their other values stay.
    void ApplyTo(MobilePostprocessingSettings& settings) const;
};
