#pragma once
// Colour fringes towards the edges of the screen; on while enabled with an offset above 0.
#include "src/rendering/PostprocessSettings.h"

class ChromaticAberrationSettings : public PostprocessSettings {
public:
    static constexpr const char* Keyword = "USE_ABERRATION";
    ChromaticAberrationSettings() : PostprocessSettings(Keyword) {}

    // Pushed as a shift of 0.005 of the screen per unit.
    float offset = 1;

    void SetPropertiesToMaterial(engine::Material& material) override;
};
