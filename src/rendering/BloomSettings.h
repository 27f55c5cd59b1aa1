#pragma once
// Bright parts of the frame glow into their surroundings. The pass reads `enabled` and `quality`
// every frame to pick its chain of downsampled temporaries; the keyword follows `enabled`.
#include <cstdint>
#include <string_view>

#include "src/rendering/PostprocessSettings.h"

class BloomSettings : public PostprocessSettings {
public:
    enum class BloomQuality : std::int32_t { Low = 0, Medium = 1, High = 2 };

    static constexpr const char* Keyword = "USE_BLOOM";
    BloomSettings() : PostprocessSettings(Keyword) {}

    BloomQuality quality = BloomQuality::Medium;
    float intensity = 1;
    // How far apart the samples of each blur step lie, in texels.
    float offset = 1;
    // Brightness above which a pixel glows.
    float threshold = 0.775f;

    void SetPropertiesToMaterial(engine::Material& material) override;

    // "Low", "Medium" or "High"; false for any other name, leaving `out` as it was.
    static bool QualityFromName(std::string_view name, BloomQuality& out);
};
