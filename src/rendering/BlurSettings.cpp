#include "src/rendering/BlurSettings.h"

#include "engine/render/Shader.h"

void BlurSettings::SetPropertiesToMaterial(engine::Material&) {
    static const int offsetId = engine::Shader::PropertyToID("_BlurOffset");
    // A single pass keeps the shader's own spacing; the offset matters once passes repeat.
    if (enabled && iterations != 1) engine::Shader::SetGlobalFloat(offsetId, offset);
}
