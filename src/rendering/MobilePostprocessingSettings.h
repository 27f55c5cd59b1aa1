#pragma once
// The effect records of the post-processing pass, one of each, as the designer sets them. The
// feature and its pass share one record: the pass reads blur and bloom live every frame.
#include "src/rendering/BloomSettings.h"
#include "src/rendering/BlurSettings.h"
#include "src/rendering/ChromaticAberrationSettings.h"
#include "src/rendering/ColorAdjustmentSettings.h"
#include "src/rendering/GrainSettings.h"
#include "src/rendering/ScreenDepthOutlineSettings.h"
#include "src/rendering/VignetteSettings.h"

struct MobilePostprocessingSettings {
    ChromaticAberrationSettings chromaticAbberationSettings;
    ScreenDepthOutlineSettings outlineSettings;
    BlurSettings blurSettings;
    BloomSettings bloomSettings;
    ColorAdjustmentSettings adjustmentsSettings;
    GrainSettings grainSettings;
    VignetteSettings vignetteSettings;
};
