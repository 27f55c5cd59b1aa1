#pragma once
// Film grain in one colour; on while enabled with an intensity above 0.
#include "engine/math/Color.h"
#include "src/rendering/PostprocessSettings.h"

class GrainSettings : public PostprocessSettings {
public:
    static constexpr const char* Keyword = "USE_GRAIN";
    GrainSettings() : PostprocessSettings(Keyword) {}

    engine::Color color{0, 0, 0, 1};
    float intensity = 0.5f;

    void SetPropertiesToMaterial(engine::Material& material) override;
};
