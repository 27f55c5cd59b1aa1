/*
 * Publishes the outline's values as global shader properties and switches its keyword on the
 * material, using property ids looked up on the first call and kept.
 */
#include "src/rendering/ScreenDepthOutlineSettings.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using engine::Shader;

namespace {

struct OutlineIds {
    int keyword = Shader::PropertyToID(ScreenDepthOutlineSettings::Keyword);
    int offset = Shader::PropertyToID("_ScreenOutlineOffset");
    int threshold = Shader::PropertyToID("_ScreenOutlineThreshold");
    int color = Shader::PropertyToID("_ScreenOutlineColor");
};

const OutlineIds& Ids() {
    static const OutlineIds ids;
    return ids;
}

} // namespace

void ScreenDepthOutlineSettings::SetPropertiesToMaterial(engine::Material& material) {
    const OutlineIds& ids = Ids();
    bool active = enabled && offset > 0;
    // Applied before the early return, so switching the effect off, or setting its offset to 0,
    // still reaches the material; the globals then keep their last values.
    ApplyKeyword(material, ids.keyword, active);
    if (!active) return;
    // The shader takes the offset negated.
    Shader::SetGlobalFloat(ids.offset, -offset);
    Shader::SetGlobalFloat(ids.threshold, threshold);
    Shader::SetGlobalColor(ids.color, color);
}
