/*
 * Switches the adjustments keyword on the material to match `enabled` and, only while on, pushes
 * the three values as shader globals.
 */
#include "src/rendering/ColorAdjustmentSettings.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using engine::Shader;

namespace {

struct AdjustmentIds {
    int keyword = Shader::PropertyToID(ColorAdjustmentSettings::Keyword);
    int contrast = Shader::PropertyToID("_Contrast");
    int brightness = Shader::PropertyToID("_Brightness");
    int saturation = Shader::PropertyToID("_Saturation");
};

// Looked up on the first call and then reused, so no property lookup runs during static
// initialisation.
const AdjustmentIds& Ids() {
    static const AdjustmentIds ids;
    return ids;
}

} // namespace

void ColorAdjustmentSettings::SetPropertiesToMaterial(engine::Material& material) {
    const AdjustmentIds& ids = Ids();
    ApplyKeyword(material, ids.keyword, enabled);
    if (!enabled) return;
    Shader::SetGlobalFloat(ids.contrast, contrast);
    Shader::SetGlobalFloat(ids.brightness, brightness);
    Shader::SetGlobalFloat(ids.saturation, saturation);
}
