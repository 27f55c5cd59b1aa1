#pragma once
// One linked GL program and what its uniforms are for. Vertex inputs sit at fixed locations (see
// GlAttribute), so every mesh's vertex array works with every program. A uniform whose name is a
// shader property ("_BaseColor", "_MainTex") takes the material's value or else the global one;
// the engine's own uniforms are recognised by name:
//   u_ViewProj (mat4), u_LightDir (vec3, toward the light), u_LightColor (vec3), u_Ambient (vec3),
//   u_ShadowMatrix (mat4), u_ShadowMap (sampler2DShadow), u_ShadowParams (vec4: strength, texel
//   size, normal offset, 0), u_ScreenParams (vec4: width, height, 1/width, 1/height of the target),
//   <texture>_TexelSize (vec4: 1/width, 1/height, width, height of that texture), u_AlphaOnly,
//   u_CameraDepth (sampler2D: the current camera's depth buffer, 0 near to 1 far, copied when bound).
// Internal to the GL backend.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GlAttribute {
    static constexpr unsigned Position = 0;
    static constexpr unsigned Normal = 1;
    static constexpr unsigned Uv = 2;
    static constexpr unsigned Color = 3;
    // A mat4: four locations from here.
    static constexpr unsigned Model = 4;
};

enum class GlUniformRole : std::uint8_t {
    Property,
    ViewProj,
    LightDir,
    LightColor,
    Ambient,
    ShadowMatrix,
    ShadowMap,
    ShadowParams,
    ScreenParams,
    TexelSize,
    AlphaOnly,
    CameraDepth,
};

struct GlUniform {
    int location = -1;
    unsigned type = 0;
    GlUniformRole role = GlUniformRole::Property;
    // The property it reads (for TexelSize: the texture's property).
    int propertyId = 0;
    // Texture unit of a sampler, else -1.
    int unit = -1;
    bool IsSampler() const { return unit >= 0; }
};

class GlProgram {
public:
    // `defines` goes right after the #version line (which is added when missing).
    static std::unique_ptr<GlProgram> Link(std::string_view vertex, std::string_view fragment,
                                           std::string_view defines, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return program; }
    const std::vector<GlUniform>& uniforms() const { return list; }
    // Location of the engine uniform, or -1 when the program does not use it.
    int Location(GlUniformRole role) const { return roleLocations[static_cast<int>(role)]; }
    int unitCount() const { return units; }

    // What was last uploaded, so that repeats are skipped.
    std::uint64_t cameraStamp = 0;
    std::uint64_t materialStamp = 0;

private:
    GlProgram() = default;
    unsigned program = 0;
    int units = 0;
    int roleLocations[static_cast<int>(GlUniformRole::CameraDepth) + 1];
    std::vector<GlUniform> list;
};

} // namespace engine
