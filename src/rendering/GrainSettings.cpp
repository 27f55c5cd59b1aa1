/*
 * Turns the grain keyword on or off for the material and pushes colour and intensity as shader
 * globals while grain is visible.
 */
#include "src/rendering/GrainSettings.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using engine::Shader;

namespace {

struct GrainIds {
    int keyword = Shader::PropertyToID(GrainSettings::Keyword);
    int intensity = Shader::PropertyToID("_GrainIntensity");
    int color = Shader::PropertyToID("_GrainColor");
};

const GrainIds& Ids() {
    static const GrainIds ids;
    return ids;
}

} // namespace

void GrainSettings::SetPropertiesToMaterial(engine::Material& material) {
    const GrainIds& ids = Ids();
    // An intensity of 0 counts as off, so the keyword goes too.
    bool active = enabled && intensity > 0;
    ApplyKeyword(material, ids.keyword, active);
    if (!active) return;
    Shader::SetGlobalFloat(ids.intensity, intensity);
    Shader::SetGlobalColor(ids.color, color);
}
