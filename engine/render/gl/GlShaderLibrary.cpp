/*
 * Keeps shader sources by name and turns them into linked programs on demand. The constructor
 * fills the first six entries with the built-ins; Add appends others or replaces one in place,
 * scanning its sources for keywords. A keyword's position in an entry's list is its bit in the
 * mask given to Program, which links one variant per mask and pass and stores it in the entry.
 * Indices stay valid because entries are never removed, but program pointers last only until Add
 * replaces that shader or Clear runs.
 */
#include "engine/render/gl/GlShaderLibrary.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/render/SdfTextShader.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// Every mesh program reads the same inputs; the model matrix and colour come per instance (or as
// constants when drawing one object at a time).
constexpr const char* MeshInputs = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 a_Model;
uniform mat4 u_ViewProj;
)";

// The cofactor matrix is the inverse transpose times the determinant: scale (2,1,1) gives diagonal
// (1,2,2), which normalize makes right. A mirrored model has a negative determinant, which would
// turn normals inside out, so handedness flips them back. u_ShadowParams.z is the offset along the
// normal in world units. v_ShadowPos drops w without a divide, which holds only while
// u_ShadowMatrix is affine, as the orthographic one from GlShadowMap::Fit is.
constexpr const char* LitVertex = R"(
uniform mat4 u_ShadowMatrix;
uniform vec4 u_ShadowParams;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_ShadowPos;
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    mat3 m = mat3(a_Model);
    // The cofactor matrix carries normals through non-uniform scale without an inverse.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(cofactor * a_Normal) * handedness;
    v_Normal = n;
    v_UV = a_UV;
    v_Color = a_Color;
    // Sampling a little off the surface keeps lit faces free of self-shadowing speckles.
    v_ShadowPos = (u_ShadowMatrix * vec4(world.xyz + n * u_ShadowParams.z, 1.0)).xyz;
    gl_Position = u_ViewProj * world;
}
)";

// u_ShadowParams.x is the shadow strength and y scales the tap offsets. With strength 0.55 and two
// of four taps lit, visibility is mix(1, 0.5, 0.55) = 0.725. Points outside the map count as lit,
// and the fade over the outer tenth (edge 0.95 gives 0.5) hides the border. Shadow scales only the
// directional term, so ambient and emission remain.
constexpr const char* LitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
uniform vec4 _BaseColor;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTex;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform sampler2DShadow u_ShadowMap;
uniform vec4 u_ShadowParams;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_ShadowPos;
out vec4 fragColor;

float ShadowVisibility() {
    if (u_ShadowParams.x <= 0.0) return 1.0;
    vec3 p = v_ShadowPos;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    // Four filtered taps: a soft edge a few texels wide.
    float t = u_ShadowParams.y;
    float lit = texture(u_ShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * t, p.z)) +
                texture(u_ShadowMap, vec3(p.xy + vec2(0.75, -0.75) * t, p.z)) +
                texture(u_ShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * t, p.z)) +
                texture(u_ShadowMap, vec3(p.xy + vec2(0.75, 0.75) * t, p.z));
    vec2 edge = abs(p.xy * 2.0 - 1.0);
    float fade = clamp((1.0 - max(edge.x, edge.y)) * 10.0, 0.0, 1.0);
    return mix(1.0, lit * 0.25, u_ShadowParams.x * fade);
}

void main() {
    vec4 base = _BaseColor * v_Color * texture(_MainTex, v_UV);
    float diffuse = max(dot(normalize(v_Normal), u_LightDir), 0.0);
    vec3 light = u_Ambient + u_LightColor * (diffuse * ShadowVisibility());
    fragColor = vec4(base.rgb * light + _EmissionColor.rgb, base.a);
}
)";

constexpr const char* UnlitVertex = R"(
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_ViewProj * (a_Model * vec4(a_Position, 1.0));
}
)";

constexpr const char* UnlitFragment = R"(
precision highp float;
uniform vec4 _BaseColor;
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;
void main() {
    fragColor = _BaseColor * v_Color * texture(_MainTex, v_UV);
}
)";

// One triangle made from gl_VertexID, with no vertex attributes. IDs 0, 1 and 2 give UVs (0,0),
// (2,0) and (0,2), so positions (-1,-1), (3,-1) and (-1,3); the part inside the screen has UVs 0
// to 1.
constexpr const char* FullscreenVertex = R"(
out vec2 v_UV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* CopyFragment = R"(
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_UV);
}
)";

constexpr const char* DepthVertex = R"(
void main() {
    gl_Position = u_ViewProj * (a_Model * vec4(a_Position, 1.0));
}
)";

// Has no colour output: depth is written by the fixed pipeline, and the shadow framebuffer has no
// colour attachment.
constexpr const char* DepthFragment = R"(
precision mediump float;
void main() {}
)";

std::string MeshVertex(const char* body) {
    return std::string("#version 300 es\n") + MeshInputs + body;
}
// The version directive must come first in GLSL ES, ahead of the newline that opens each raw
// string. Also used for FullscreenVertex, which needs none of the mesh inputs.
std::string Fragment(const char* body) {
    return std::string("#version 300 es\n") + body;
}

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

GlShaderLibrary::GlShaderLibrary() {
    auto builtin = [&](const char* name, std::string vertex, std::string fragment, bool casts, Cull cull,
                       bool fullscreen) {
        // Keywords are not scanned here, so built-in shaders get no define but PASS.
        Entry& e = entries.emplace_back();
        e.name = name;
        e.vertex = std::move(vertex);
        e.fragment = std::move(fragment);
        e.castsShadows = casts;
        e.cull = cull;
        e.fullscreen = fullscreen;
    };
    // Order matches the index constants.
    builtin("Lit", MeshVertex(LitVertex), Fragment(LitFragment), true, Cull::Back, false);
    builtin("Unlit", MeshVertex(UnlitVertex), Fragment(UnlitFragment), false, Cull::Back, false);
    builtin("Particles", MeshVertex(UnlitVertex), Fragment(UnlitFragment), false, Cull::Off, false);
    // Glyphs and UI: a distance-field atlas (u_AlphaOnly = 1) or a colour texture.
    builtin("Text", MeshVertex(UnlitVertex), Fragment(SdfTextShader::Fragment), false, Cull::Off, false);
    builtin("Hidden/Copy", Fragment(FullscreenVertex), Fragment(CopyFragment), false, Cull::Off, true);
    builtin("Hidden/ShadowDepth", MeshVertex(DepthVertex), Fragment(DepthFragment), false, Cull::Off, false);
}

// Exact names are tried first, so a shader registered under an alias such as "Standard" takes over
// from the built-in one.
int GlShaderLibrary::Find(std::string_view name) const {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    if (name == "Standard") return Lit;
    if (name == "Sprite" || name == "UI" || name == "Transparent") return Unlit;
    return -1;
}

int GlShaderLibrary::Add(std::string_view name, std::string vertex, std::string fragment) {
    int index = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) index = static_cast<int>(i);
    if (index < 0) {
        index = static_cast<int>(entries.size());
        entries.emplace_back().name = name;
    }
    Entry& e = entries[static_cast<std::size_t>(index)];
    // Must be read before the vertex string is moved from on the next line.
    e.fullscreen = vertex.empty();
    e.vertex = e.fullscreen ? Fragment(FullscreenVertex) : std::move(vertex);
    e.fragment = std::move(fragment);
    // The newline keeps the last word of one stage from joining the first word of the other.
    e.keywords = ScanKeywords(e.vertex + "\n" + e.fragment);
    // Keywords own bits 0 to 47 of the variant key and the pass the 16 bits above; a keyword past
    // the 48th is never defined.
    if (e.keywords.size() > 48) e.keywords.resize(48);
    e.castsShadows = false;
    e.cull = e.fullscreen ? Cull::Off : Cull::Back;
    // Destroys the old programs, so a pointer from an earlier Program call for this shader must
    // not be used afterwards.
    e.variants.clear();
    e.failureReported = false;
    return index;
}

GlProgram* GlShaderLibrary::Program(int shader, std::uint64_t keywordMask, int pass, std::string* error) {
    if (shader < 0 || shader >= count()) return nullptr;
    Entry& e = entries[static_cast<std::size_t>(shader)];
    if (pass < 0) pass = 0;
    // Mask 3 with pass 2 gives 3 | (2 << 48), so the same keywords in another pass make a separate
    // variant. The mask must leave the top 16 bits clear.
    std::uint64_t key = keywordMask | (static_cast<std::uint64_t>(pass & 0xFFFF) << 48);
    if (auto it = e.variants.find(key); it != e.variants.end()) return it->second.get();

    std::string defines = "#define PASS " + std::to_string(pass) + "\n";
    for (std::size_t bit = 0; bit < e.keywords.size(); ++bit)
        if (keywordMask & (1ull << bit))
            defines += "#define " + Shader::PropertyName(e.keywords[bit]) + " 1\n";
    std::string failure;
    std::unique_ptr<GlProgram> program = GlProgram::Link(e.vertex, e.fragment, defines, failure);
    if (!program) {
        if (!e.failureReported)
            Log::Error("GlRenderBackend", "shader '" + e.name + "' does not compile: " + failure);
        e.failureReported = true;
        if (error) *error = "shader '" + e.name + "': " + failure;
    }
    // A failed variant is remembered as null, so it is not compiled again every draw.
    GlProgram* result = program.get();
    e.variants.emplace(key, std::move(program));
    return result;
}

// Sources and indices survive, so a later Program call links its variant again; pointers handed
// out before are dead.
void GlShaderLibrary::Clear() {
    for (Entry& e : entries)
        e.variants.clear();
}

std::vector<int> GlShaderLibrary::ScanKeywords(std::string_view source) {
    std::vector<int> ids;
    auto add = [&](std::string_view word) {
        // PASS is defined by Program itself, and the GL_ and double-underscore names belong to
        // GLSL, so none of them may take up a keyword bit.
        if (word.empty() || word == "PASS" || word == "GL_ES" || word.substr(0, 3) == "GL_" ||
            word.substr(0, 2) == "__")
            return;
        int id = Shader::PropertyToID(word);
        for (int existing : ids)
            if (existing == id) return;
        ids.push_back(id);
    };
    auto wordAt = [&](std::size_t pos) {
        while (pos < source.size() && (source[pos] == ' ' || source[pos] == '\t' || source[pos] == '('))
            ++pos;
        std::size_t end = pos;
        while (end < source.size() && IsIdentifierChar(source[end]))
            ++end;
        return source.substr(pos, end - pos);
    };
    // Bits follow marker order before source order: "#if defined(A)" followed by "#ifdef B" gives
    // B bit 0 and A bit 1. This is a plain text search, so comments are scanned too, and a keyword
    // tested only by "#if NAME" is not found.
    for (std::string_view marker :
         {std::string_view("#ifdef"), std::string_view("#ifndef"), std::string_view("defined")})
        for (std::size_t pos = source.find(marker); pos != std::string_view::npos;
             pos = source.find(marker, pos + marker.size())) {
            // Both neighbours are checked so that "defined" inside a longer word, such as
            // "undefined", does not count.
            bool standalone = pos == 0 || !IsIdentifierChar(source[pos - 1]);
            std::size_t after = pos + marker.size();
            if (standalone && (after >= source.size() || !IsIdentifierChar(source[after])))
                add(wordAt(after));
        }
    return ids;
}

} // namespace engine
