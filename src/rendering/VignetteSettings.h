#pragma once
// Shades the edges and corners of the frame towards a colour; on while enabled with an intensity above 0.
#include "engine/math/Color.h"
#include "src/rendering/PostprocessSettings.h"

class VignetteSettings : public PostprocessSettings {
public:
    static constexpr const char* Keyword = "USE_VIGNETTE";
    VignetteSettings() : PostprocessSettings(Keyword) {}

    engine::Color color{0, 0, 0, 1};
    float intensity = 1;
    // Larger keeps more of the middle clear.
    float radius = 1;

    void SetPropertiesToMaterial(engine::Material& material) override;
};
