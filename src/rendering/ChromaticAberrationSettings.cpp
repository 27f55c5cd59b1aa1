#include "src/rendering/ChromaticAberrationSettings.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using engine::Shader;

namespace {

// One unit of offset shifts the colour channels by this share of the screen.
constexpr float ScreenShare = 0.005f;

} // namespace

void ChromaticAberrationSettings::SetPropertiesToMaterial(engine::Material& material) {
    static const int keywordId = Shader::PropertyToID(Keyword);
    static const int offsetId = Shader::PropertyToID("_AberrationOffset");
    bool active = enabled && offset > 0;
    ApplyKeyword(material, keywordId, active);
    if (active) Shader::SetGlobalFloat(offsetId, offset * ScreenShare);
}
