/*
 * Publishes the vignette's values as global shader properties and switches its keyword on the
 * material, using property ids looked up on the first call and kept.
 */
#include "src/rendering/VignetteSettings.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using engine::Shader;

namespace {

struct VignetteIds {
    int keyword = Shader::PropertyToID(VignetteSettings::Keyword);
    int radius = Shader::PropertyToID("_VignetteRadius");
    int intensity = Shader::PropertyToID("_VignetteIntensity");
    int color = Shader::PropertyToID("_VignetteColor");
};

const VignetteIds& Ids() {
    static const VignetteIds ids;
    return ids;
}

} // namespace

void VignetteSettings::SetPropertiesToMaterial(engine::Material& material) {
    const VignetteIds& ids = Ids();
    bool active = enabled && intensity > 0;
    // Must come before the early return: an effect just disabled, or faded to intensity 0, still
    // has to pass its off state to the material.
    ApplyKeyword(material, ids.keyword, active);
    if (!active) return;
    // The shader takes the radius negated.
    Shader::SetGlobalFloat(ids.radius, -radius);
    Shader::SetGlobalFloat(ids.intensity, intensity);
    Shader::SetGlobalColor(ids.color, color);
}
