#pragma once
// Outlines silhouettes where the depth of the picture jumps; on while enabled with an offset above 0.
#include "engine/math/Color.h"
#include "src/rendering/PostprocessSettings.h"

class ScreenDepthOutlineSettings : public PostprocessSettings {
public:
    static constexpr const char* Keyword = "USE_SCREEN_OUTLINE";
    ScreenDepthOutlineSettings() : PostprocessSettings(Keyword) {}

    engine::Color color{0, 0, 0, 1};
    // How far apart, as a share of the screen height, the depth samples that find an edge lie.
    float offset = 0.01f;
    // The jump in depth that counts as an edge.
    float threshold = 0.0001f;

    void SetPropertiesToMaterial(engine::Material& material) override;
};
