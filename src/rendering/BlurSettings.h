#pragma once
// Blurs the whole frame by bouncing it through a downsampled temporary `iterations` times. It has
// no keyword: the pass reads these fields every frame.
#include "src/rendering/PostprocessSettings.h"

class BlurSettings : public PostprocessSettings {
public:
    BlurSettings() = default;

    int iterations = 1;
    // How far apart the samples of each step lie, in texels.
    float offset = 1;
    // The temporary is the screen divided by this; at least 1.
    int downsample = 4;

    void SetPropertiesToMaterial(engine::Material& material) override;
};
