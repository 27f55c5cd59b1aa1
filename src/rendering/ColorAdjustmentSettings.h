#pragma once
// Contrast, brightness and saturation of the whole frame; on while enabled.
#include "src/rendering/PostprocessSettings.h"

class ColorAdjustmentSettings : public PostprocessSettings {
public:
    static constexpr const char* Keyword = "USE_ADJUSTMENTS";
    ColorAdjustmentSettings() : PostprocessSettings(Keyword) {}

    float saturation = 1;
    float contrast = 1;
    float brightness = 0;

    void SetPropertiesToMaterial(engine::Material& material) override;
};
