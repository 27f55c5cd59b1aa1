#pragma once
// The fragment stage that draws text from a GlyphAtlas: the GL backend's "Text" program, which
// draws UI rects, glyphs and world labels. It reads v_UV and v_Color from the unlit vertex stage
// and _BaseColor, _MainTex, u_AlphaOnly: with u_AlphaOnly = 1 the red channel is read as a
// distance field (the atlas's solid block reads as full coverage), with 0 the texture is a colour
// image.
//
// Crisp at every size: the cut at the outline is smoothed over the distance that one screen pixel
// spans (fwidth of the sampled distance), so a glyph drawn small or large has an edge about one
// pixel soft, never blurred by magnification nor aliased by minification.
#include "engine/render/GlyphAtlasFormat.h"

namespace engine {

static_assert(GlyphAtlasFormat::EdgeValue == 128,
              "the fragment stage below writes the edge as 128.0 / 255.0");

struct SdfTextShader {
    // The distance value of the outline, as the atlas stores it (0..1).
    static constexpr float Edge = static_cast<float>(GlyphAtlasFormat::EdgeValue) / 255.0f;

    static constexpr const char* Fragment = R"(
precision highp float;
uniform vec4 _BaseColor;
uniform sampler2D _MainTex;
uniform float u_AlphaOnly;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;
const float Edge = 128.0 / 255.0;
void main() {
    vec4 t = texture(_MainTex, v_UV);
    float smoothing = max(fwidth(t.r) * 0.5, 1.0 / 255.0);
    float coverage = smoothstep(Edge - smoothing, Edge + smoothing, t.r);
    fragColor = _BaseColor * v_Color * mix(t, vec4(1.0, 1.0, 1.0, coverage), u_AlphaOnly);
}
)";
};

} // namespace engine
