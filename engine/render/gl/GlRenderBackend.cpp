/*
 * Turns camera, mesh, blit, text and UI calls into OpenGL ES 3.0 commands on the current context.
 * Work sits between BeginFrame and EndFrame, with cameras and then UI opened and closed inside.
 * Opaque meshes may be queued for the shadow map and labels are batched; Flush sends both out
 * before a call that changes what they depend on. Blend, depth, cull, program and framebuffer
 * state is mirrored in members to skip repeats, so code that changes it directly must update the
 * mirror or restore GL. A new cameraStamp makes programs upload their camera uniforms again.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlBlitter.h"
#include "engine/render/gl/GlDepthCopy.h"
#include "engine/render/gl/GlErrorCheck.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderLibrary.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiBatch.h"

namespace engine {
namespace {

// Pruning runs in frames divisible by 300 and drops meshes and materials idle for more than 600
// frames, so one goes 601 to 900 frames after its last use: last used in frame 300, it survives
// frame 900 and goes in frame 1200.
constexpr std::int64_t PruneEvery = 300;
constexpr std::int64_t KeepUnused = 600;

// The static looks the id up once, on the first call, and Bind compares it against many uniforms.
int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

// ES 3.0 lists extensions one by one through glGetStringi, so the name is compared whole and
// cannot match as part of a longer one.
bool HasGlExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* ext = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (ext && name == reinterpret_cast<const char*>(ext)) return true;
    }
    return false;
}

std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "?";
}

// A single-channel texture: a distance-field atlas, or one solid texel where there is none.
unsigned UploadAlpha(int width, int height, const std::uint8_t* pixels, int mipLevels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of one-byte texels are packed tightly. With GL's default alignment of 4, a row 10
    // texels wide would be read as 12 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // Limits the chain so that glGenerateMipmap stops there and the texture counts as complete:
    // with 3 levels the smallest is a quarter of the size each way. With 1 level the plain linear
    // filter below needs no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipLevels - 1);
    if (mipLevels > 1) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipLevels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// A few mip levels keep far labels and small text from shimmering; past them the distance
// fields of neighbouring glyphs would run into each other.
constexpr int AtlasMipLevels = 3;

unsigned UploadAtlas(const GlyphAtlas& atlas) {
    return UploadAlpha(atlas.width(), atlas.height(), atlas.pixels().data(), AtlasMipLevels);
}

// Supplies the matrix as constant attribute values, which GL reads only while the arrays at those
// locations are disabled. Column 1 starts at element 4.
void SetConstantModel(const Matrix4x4& model) {
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttrib4fv(GlAttribute::Model + column, &model.m[column * 4]);
}

// Pixel edges of a rect, for viewports and scissors.
void PixelRect(const Rect& r, int out[4]) {
    // Edges are rounded, not the size, so rects that touch share a pixel edge: x 0.4 with width
    // 10.2 covers 0 to 11, and a neighbour starting at 10.6 begins at 11. A rect turned inside out
    // gets size 0.
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    out[0] = x0, out[1] = y0, out[2] = std::max(0, x1 - x0), out[3] = std::max(0, y1 - y0);
}

} // namespace

// ---- creation ----

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error) {
    return Create(Options{}, error);
}

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(const Options& options, std::string& error) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        error = "GL renderer: no current OpenGL ES context (make one current before creating the renderer)";
        return nullptr;
    }
    std::string text = reinterpret_cast<const char*>(version);
    constexpr std::string_view Prefix = "OpenGL ES ";
    // The version text is the prefix followed by the number: "OpenGL ES 3.2" passes, "OpenGL ES
    // 2.0" fails on the digit, and a desktop context fails on the prefix.
    if (text.compare(0, Prefix.size(), Prefix) != 0 || text.size() <= Prefix.size() ||
        text[Prefix.size()] < '3') {
        error = "GL renderer: needs OpenGL ES 3.0, the current context is '" + text + "'";
        return nullptr;
    }
    auto backend = std::unique_ptr<GlRenderBackend>(new GlRenderBackend(options));
    // On failure the half-made backend is destroyed here, so the destructor has to cope with
    // members that were not created yet.
    if (!backend->Initialize(error)) return nullptr;
    return backend;
}

GlRenderBackend::GlRenderBackend(const Options& o) : options(o) {}

bool GlRenderBackend::Initialize(std::string& error) {
    // Errors left by whoever used the context before are not ours.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    errors = std::make_unique<GlErrorCheck>();
    errors->enabled = options.checkErrors;
    info = GlString(GL_RENDERER) + ", " + GlString(GL_VERSION);

    shaders = std::make_unique<GlShaderLibrary>();
    // Building each built-in shader without keywords now makes a driver that rejects one fail the
    // creation with a message, instead of losing draws later.
    for (int i = 0; i < GlShaderLibrary::BuiltinCount; ++i) {
        std::string failure;
        if (!shaders->Program(i, 0, 0, &failure)) {
            error = "GL renderer: built-in " + failure;
            return false;
        }
    }
    glGenBuffers(1, &instanceMatrices);
    glGenBuffers(1, &instanceColors);
    // The two instance buffers need their names first, because each mesh's vertex array records
    // them when it is made.
    meshes = std::make_unique<GlMeshCache>(instanceMatrices, instanceColors);
    textures = std::make_unique<GlTextureCache>();
    // Either extension is enough for the cache to be told that half-float targets can be drawn to.
    textures->SetHalfFloatTargets(HasGlExtension("GL_EXT_color_buffer_float") ||
                                  HasGlExtension("GL_EXT_color_buffer_half_float"));
    shadowMap = std::make_unique<GlShadowMap>(options.shadowMapSize);

    blitter = std::make_unique<GlBlitter>();
    depthCopy = std::make_unique<GlDepthCopy>();
    ui = std::make_unique<GlUiBatch>();

    UploadFonts();
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    ResetState();
    Check("creating the renderer");
    return true;
}

void GlRenderBackend::UploadFonts() {
    const TextFonts& fonts = options.fonts;
    if (fonts.ui) {
        fontUiTexture = UploadAtlas(*fonts.ui);
        solidUv = fonts.ui->solidUv();
    } else {
        // Plain rects still need their solid texel.
        constexpr std::uint8_t Solid = 255;
        // One full texel stands in for the atlas; with clamping, any uv lands on it, so solidUv
        // needs no particular value.
        fontUiTexture = UploadAlpha(1, 1, &Solid, 1);
    }
    // When labels and UI use the same atlas they share one texture, which the destructor then
    // deletes once.
    if (fonts.label) fontLabelTexture = fonts.label == fonts.ui ? fontUiTexture : UploadAtlas(*fonts.label);
    if (fonts.ui || fonts.label) {
        // The fonts that were measured with before are kept so that the destructor can put them
        // back.
        measuredBefore = TextMetrics::fonts();
        TextMetrics::SetFonts(fonts);
        metricsInstalled = true;
    }
}

GlRenderBackend::~GlRenderBackend() {
    if (metricsInstalled) TextMetrics::SetFonts(std::move(measuredBefore));
    if (!shaders) return; // Initialize never ran far enough to make anything
    shaders->Clear();
    meshes.reset();
    textures.reset();
    shadowMap.reset();
    blitter.reset();
    depthCopy.reset();
    ui.reset();
    const GLuint buffers[] = {instanceMatrices, instanceColors};
    // GL ignores names that are 0, so a creation that stopped at a built-in shader can pass
    // through here as well. The context has to be current for these deletions.
    glDeleteBuffers(2, buffers);
    if (fontLabelTexture && fontLabelTexture != fontUiTexture) glDeleteTextures(1, &fontLabelTexture);
    glDeleteTextures(1, &fontUiTexture);
}

int GlRenderBackend::glErrorCount() const {
    return errors->count();
}

const std::string& GlRenderBackend::firstGlError() const {
    return errors->first();
}

void GlRenderBackend::Check(const char* where) {
    errors->Check(where);
}

bool GlRenderBackend::RegisterShader(std::string_view name, std::string vertexSource,
                                     std::string fragmentSource, std::string& error) {
    int index = shaders->Add(name, std::move(vertexSource), std::move(fragmentSource));
    // Materials resolve their shader again.
    for (auto& [id, state] : materials)
        state.version = 0;
    // Compiling the variant without keywords now gives the caller its error text; variants with
    // keywords are asked for in StateFor, when a material needs them.
    if (!shaders->Program(index, 0, 0, &error)) return false;
    Check("compiling a registered shader");
    return true;
}

void GlRenderBackend::SetNamedTexture(std::string_view name, Texture* texture) {
    textures->SetNamed(Shader::PropertyToID(name), texture);
}

// ---- state ----

void GlRenderBackend::ResetState() {
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn again at the same depth shows instead of being
    // rejected.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Set once, as ApplyState only turns blending on or off. Alpha uses the factor one for the
    // source so that coverage adds up in the target: 0.5 drawn over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound clockwise seen from the front.
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(0);
    // The mirrors have to repeat exactly what the GL calls above set; a mismatch would make
    // ApplyState skip a change that is needed.
    blendState = Blend::Off;
    depthTestState = depthWriteState = cullState = true;
    currentProgram = 0;
}

// Compares each setting with its mirror and calls GL for the differences alone. Passing a mirrored
// value back in, as ClearRenderTarget does, leaves that setting as it is.
void GlRenderBackend::ApplyState(Blend blend, bool depthTest, bool depthWrite, bool cullBack) {
    if (blend != blendState) {
        blend == Blend::Off ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        blendState = blend;
    }
    if (depthTest != depthTestState) {
        depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        depthTestState = depthTest;
    }
    if (depthWrite != depthWriteState) {
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        depthWriteState = depthWrite;
    }
    if (cullBack != cullState) {
        cullBack ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        cullState = cullBack;
    }
}

// Returns null when the library has no program to give; the program used before then stays
// current, so callers test the result before setting uniforms.
GlProgram* GlRenderBackend::UseProgram(int shader, std::uint64_t mask, int pass) {
    GlProgram* program = shaders->Program(shader, mask, pass);
    if (program && program->id() != currentProgram) {
        glUseProgram(program->id());
        currentProgram = program->id();
    }
    return program;
}

// Resolves what a draw needs from a material and keeps it by material id: program, blending,
// culling and shadow casting. Later draws reuse the result until the material, the global keywords
// or the pass change.
GlRenderBackend::MaterialState& GlRenderBackend::StateFor(const Material& material, int pass) {
    MaterialState& s = materials[material.id()];
    s.lastUsed = frame;
    // One pass is remembered per material, so a material drawn alternately with passes 0 and 1 is
    // resolved again at each switch.
    if (s.version == material.version() && s.keywordEpoch == keywordEpoch && s.pass == pass) return s;
    // The shader's name is looked up again only for a new material version; RegisterShader sets
    // the stored version to 0 to force this.
    if (s.version != material.version()) {
        s.shader = shaders->Find(material.shader());
        if (s.shader < 0) {
            int nameId = Shader::PropertyToID(material.shader());
            // Each missing name is warned about once, however many materials or frames use it.
            if (std::find(unknownShaders.begin(), unknownShaders.end(), nameId) == unknownShaders.end()) {
                unknownShaders.push_back(nameId);
                Log::Warning("GlRenderBackend", "no shader named '" + material.shader() + "'; material '" +
                                                    material.name + "' draws as Unlit");
            }
            s.shader = GlShaderLibrary::Unlit;
        }
    }
    const GlShaderLibrary::Entry& entry = shaders->entry(s.shader);
    std::uint64_t mask = 0;
    // A keyword's bit is its position in the shader's own list: with three keywords of which the
    // first and third are on, the mask is 5. The mask has 64 bits, which limits a shader to 64
    // keywords. A keyword counts as on when either the material or the global list has it.
    for (std::size_t bit = 0; bit < entry.keywords.size(); ++bit) {
        int keyword = entry.keywords[bit];
        bool on = material.IsKeywordEnabled(keyword) ||
                  std::find(globalKeywords.begin(), globalKeywords.end(), keyword) != globalKeywords.end();
        if (on) mask |= 1ull << bit;
    }
    s.program = shaders->Program(s.shader, mask, pass);
    s.transparent = material.IsTransparent();
    s.cullBack = entry.cull == GlShaderLibrary::Cull::Back;
    // A material that blends is kept out of the shadow map even if its shader casts; it is also
    // not queued by DrawMesh.
    s.castsShadows = entry.castsShadows && !s.transparent;
    s.fullscreen = entry.fullscreen;
    s.version = material.version();
    s.keywordEpoch = keywordEpoch;
    s.pass = pass;
    Check("compiling a shader variant");
    return s;
}

// Looks in the material first and then in the globals. A texture set directly on the property wins
// over one given by name.
Texture* GlRenderBackend::ResolveTexture(const Material* material, int propertyId) {
    if (material)
        for (const Material::Property& p : material->properties())
            if (p.id == propertyId && p.type == Material::PropertyType::Texture) {
                if (Texture* t = p.texture.get()) return t;
                if (p.textureNameId) return textures->Named(p.textureNameId);
                // A texture property left empty in the material ends the search; the global
                // texture of the same id is not consulted.
                return nullptr;
            }
    // Property ids index the globals directly and the setters refuse ids of 0 or less, so slot 0
    // is left out here too.
    if (propertyId > 0 && propertyId < static_cast<int>(globals.size())) {
        const GlobalValue& g = globals[static_cast<std::size_t>(propertyId)];
        if (g.set && g.isTexture) return g.texture.get();
    }
    return nullptr;
}

void GlRenderBackend::BindCamera(GlProgram& program) {
    // Always the depth texture, drawn this camera or not: a shadow sampler must see a texture with
    // comparison on (WebGL2 refuses to draw otherwise); u_ShadowParams says whether to use it.
    if (program.Location(GlUniformRole::ShadowMap) >= 0)
        for (const GlUniform& u : program.uniforms())
            if (u.role == GlUniformRole::ShadowMap) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                glBindTexture(GL_TEXTURE_2D, shadowMap->texture());
            }
    // Texture units are shared by all programs, so the shadow map above is bound on each call.
    // Uniform values stay with their program and need uploading only when its stamp is behind the
    // current one.
    if (program.cameraStamp == cameraStamp) return;
    program.cameraStamp = cameraStamp;
    if (int at = program.Location(GlUniformRole::ViewProj); at >= 0)
        glUniformMatrix4fv(at, 1, GL_FALSE, viewProjection.Data());
    if (int at = program.Location(GlUniformRole::LightDir); at >= 0) {
        // lightDirection points the way the light travels and shaders expect the way to the light,
        // hence the minus. Without a light the direction is up, merely to be a valid one, and the
        // colour below is black.
        Vector3 toLight = camera.hasLight ? -camera.lightDirection.Normalized() : Vector3::Up();
        glUniform3f(at, toLight.x, toLight.y, toLight.z);
    }
    if (int at = program.Location(GlUniformRole::LightColor); at >= 0) {
        const Color& c = camera.lightColor;
        camera.hasLight ? glUniform3f(at, c.r, c.g, c.b) : glUniform3f(at, 0, 0, 0);
    }
    if (int at = program.Location(GlUniformRole::Ambient); at >= 0)
        glUniform3f(at, camera.ambientLight.r, camera.ambientLight.g, camera.ambientLight.b);
    if (int at = program.Location(GlUniformRole::ShadowMatrix); at >= 0 && shadowMap)
        glUniformMatrix4fv(at, 1, GL_FALSE, shadowMap->sampling().Data());
    if (int at = program.Location(GlUniformRole::ShadowParams); at >= 0) {
        bool on = shadowMap && shadowValid;
        // Strength 0 tells the shader to leave the shadow map out. Otherwise the values are the
        // strength, one texel in texture space (1/2048 for a map of 2048) and a normal offset of
        // one and a half texels in world units.
        glUniform4f(at, on ? options.shadowStrength : 0.0f,
                    on ? 1.0f / static_cast<float>(shadowMap->size()) : 0.0f,
                    on ? shadowMap->worldTexel() * 1.5f : 0.0f, 0.0f);
    }
    if (int at = program.Location(GlUniformRole::ScreenParams); at >= 0) {
        // At least 1, as both are divided by below.
        float w = static_cast<float>(std::max(1, targetSize[0])),
              h = static_cast<float>(std::max(1, targetSize[1]));
        glUniform4f(at, w, h, 1.0f / w, 1.0f / h);
    }
}

// Sets the uniforms and textures for one draw. The program has to be in use already, because
// glUniform calls write to the current one. A non-zero mainTextureOverride replaces the image of
// _MainTex, which is how blits, labels and UI pass their texture.
void GlRenderBackend::Bind(GlProgram& program, const Material* material, const MaterialState*,
                           unsigned mainTextureOverride, int mainWidth, int mainHeight) {
    BindCamera(program);
    const int baseColor = Material::BaseColorId();
    for (const GlUniform& u : program.uniforms()) {
        if (u.role == GlUniformRole::CameraDepth) {
            BindCameraDepth(u.unit);
            continue;
        }
        if (u.role == GlUniformRole::TexelSize || (u.role == GlUniformRole::Property && u.IsSampler())) {
            GlTextureCache::Image image{};
            // The override also serves _MainTex_TexelSize, whose uniform carries the same property
            // id, so its size comes from mainWidth and mainHeight.
            if (u.propertyId == MainTexId() && mainTextureOverride) {
                image = {mainTextureOverride, mainWidth, mainHeight};
            } else {
                bool uploaded = false;
                image = textures->ImageFor(ResolveTexture(material, u.propertyId), uploaded);
                if (uploaded) Check("uploading a texture");
            }
            if (u.role == GlUniformRole::TexelSize) {
                float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
                // An image of 256 by 128 gives 1/256, 1/128, 256, 128.
                glUniform4f(u.location, 1.0f / w, 1.0f / h, w, h);
            } else {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                glBindTexture(GL_TEXTURE_2D, image.texture);
            }
            continue;
        }
        // The remaining engine uniforms are not set here: BindCamera handled the camera's, and the
        // text draws set u_AlphaOnly after this call.
        if (u.role != GlUniformRole::Property) continue;
        // A value comes from the material, else from the globals, else from this default: white
        // for the base colour, so an unset one leaves colours unchanged, and zero for the rest.
        Vector4 value = u.propertyId == baseColor ? Vector4{1, 1, 1, 1} : Vector4{};
        bool found = false;
        if (material)
            for (const Material::Property& p : material->properties())
                if (p.id == u.propertyId && p.type != Material::PropertyType::Texture) {
                    value = p.value;
                    found = true;
                    break;
                }
        if (!found && u.propertyId < static_cast<int>(globals.size())) {
            const GlobalValue& g = globals[static_cast<std::size_t>(u.propertyId)];
            if (g.set && !g.isTexture) value = g.value;
        }
        // GL rejects a glUniform call that does not fit the declared type, so the vector is cut
        // down to it; a vec2 takes x and y.
        switch (u.type) {
        case GL_FLOAT:
            glUniform1f(u.location, value.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(u.location, value.x, value.y);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(u.location, value.x, value.y, value.z);
            break;
        case GL_FLOAT_VEC4:
            glUniform4f(u.location, value.x, value.y, value.z, value.w);
            break;
        case GL_INT:
        case GL_BOOL:
            // The cast drops the fraction, so 2.7 arrives as 2.
            glUniform1i(u.location, static_cast<GLint>(value.x));
            break;
        default:
            break;
        }
    }
}

// ---- frames, cameras, targets ----

void GlRenderBackend::BeginFrame(int width, int height) {
    ++frame;
    stats.Clear();
    screenWidth = width;
    screenHeight = height;
    // Another part of the program may have used the context since the last frame.
    Check("the start of the frame (left by code outside the renderer)");
    ResetState();
    boundFramebuffer = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // With a new stamp each program uploads its camera uniforms again at its first use in this
    // frame.
    ++cameraStamp;
}

void GlRenderBackend::EndFrame() {
    // Held draws and labels still need their cached meshes, materials and textures, so they go out
    // before pruning.
    Flush();
    if (frame % PruneEvery == 0) {
        meshes->Prune(frame - KeepUnused);
        for (auto it = materials.begin(); it != materials.end();)
            it = it->second.lastUsed < frame - KeepUnused ? materials.erase(it) : std::next(it);
        textures->Prune();
    }
    Check("the frame");
}

void GlRenderBackend::BeginCamera(const CameraState& state) {
    // Whatever is held back belongs to the state before this camera, so it has to be drawn before
    // the members below are replaced.
    Flush();
    camera = state;
    inCamera = true;
    ++stats.cameras;
    // Without a camera object the near and far planes of an earlier camera stay in use for fitting
    // the shadow map.
    if (state.camera) {
        cameraNear = state.camera->nearClipPlane;
        cameraFar = state.camera->farClipPlane;
    }
    // The product applies the view first and then the projection; the new stamp sends it to each
    // program that asks for it.
    viewProjection = state.projection * state.view;
    ++cameraStamp;
    shadowValid = false;
    // While this is true DrawMesh queues opaque draws. shadowValid stays false until RenderShadows
    // has filled the map for this camera.
    shadowPending = options.shadows && state.shadows && state.hasLight && shadowMap && shadowMap->ready();
    // Null stands for the camera's own target here, which works because camera and inCamera were
    // set above.
    BindTarget(nullptr);
    bool clearColor =
        state.clearFlags == CameraClearFlags::Skybox || state.clearFlags == CameraClearFlags::SolidColor;
    bool clearDepth = state.clearFlags != CameraClearFlags::Nothing;
    if (clearColor || clearDepth) ClearRenderTarget(clearDepth, clearColor, state.backgroundColor);
    Check("BeginCamera");
}

void GlRenderBackend::EndCamera() {
    // Has to come before shadowPending is cleared: when a camera draws nothing but opaque meshes,
    // this is the call that renders their shadows and then the meshes.
    Flush();
    shadowPending = false;
    inCamera = false;
    currentTarget = nullptr;
    Check("EndCamera");
}

void GlRenderBackend::BindFramebuffer(unsigned framebuffer, int x, int y, int width, int height,
                                      int targetWidth, int targetHeight) {
    if (framebuffer != boundFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        boundFramebuffer = framebuffer;
    }
    glViewport(x, y, width, height);
    viewport[0] = x, viewport[1] = y, viewport[2] = width, viewport[3] = height;
    // The target's size feeds u_ScreenParams, so a change needs a new stamp; a different viewport
    // inside the same size does not.
    if (targetSize[0] != targetWidth || targetSize[1] != targetHeight) {
        targetSize[0] = targetWidth, targetSize[1] = targetHeight;
        ++cameraStamp;
    }
}

// A given target is used in full. Null means the camera's target, or the screen when it has none
// or no camera is open, and then the camera's pixel rect becomes the viewport.
void GlRenderBackend::BindTarget(const RenderTexture* target) {
    currentTarget = target;
    const RenderTexture* texture = target ? target : (inCamera ? camera.target : nullptr);
    if (texture) {
        const GlTextureCache::Target* t = textures->TargetFor(*texture);
        Check("making a render target");
        if (t) {
            int r[4] = {0, 0, t->width, t->height};
            if (!target) PixelRect(camera.pixelRect, r);
            BindFramebuffer(t->framebuffer, r[0], r[1], r[2], r[3], t->width, t->height);
            return;
        }
    }
    int r[4] = {0, 0, screenWidth, screenHeight};
    if (!target && inCamera) PixelRect(camera.pixelRect, r);
    BindFramebuffer(0, r[0], r[1], r[2], r[3], screenWidth, screenHeight);
}

void GlRenderBackend::SetRenderTarget(const RenderTexture* target) {
    Flush();
    BindTarget(target);
}

void GlRenderBackend::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background) {
    Flush();
    GLbitfield mask = 0;
    if (clearColor) {
        glClearColor(background.r, background.g, background.b, background.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        // glClear obeys the depth mask, which a transparent draw leaves off; without this the old
        // depth would remain.
        ApplyState(blendState, depthTestState, true, cullState);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (!mask) return;
    // glClear ignores the viewport: a camera with a smaller rect clears only its rect.
    bool partial =
        viewport[0] != 0 || viewport[1] != 0 || viewport[2] != targetSize[0] || viewport[3] != targetSize[1];
    // A camera on the left half of a 1920 by 1080 screen has the viewport 0, 0, 960, 1080, so the
    // scissor keeps the other half as it was.
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    glClear(mask);
    if (partial) glDisable(GL_SCISSOR_TEST);
    Check("ClearRenderTarget");
}

// ---- meshes and shadows ----

void GlRenderBackend::DrawMesh(const Mesh& mesh, const Material& material, int pass,
                               std::span<const Matrix4x4> matrices, std::span<const Color> instanceColors) {
    if (matrices.empty()) return;
    // Opaque draws wait until the camera's first other call, so the shadow map can be drawn
    // from them before anything that receives shadows.
    if (shadowPending && !material.IsTransparent()) {
        // Matrices and colours are stored as ranges, since the shared vectors may move as they
        // grow: after a draw of 2 instances, one of 3 gets firstMatrix 2 and matrixCount 3. Mesh
        // and material are kept by address and have to stay alive and unchanged until the queue is
        // drawn.
        pending.push_back(Pending{&mesh, &material, pass, static_cast<std::uint32_t>(pendingMatrices.size()),
                                  static_cast<std::uint32_t>(matrices.size()),
                                  static_cast<std::uint32_t>(pendingColors.size()),
                                  static_cast<std::uint32_t>(instanceColors.size())});
        pendingMatrices.insert(pendingMatrices.end(), matrices.begin(), matrices.end());
        pendingColors.insert(pendingColors.end(), instanceColors.begin(), instanceColors.end());
        return;
    }
    // A transparent draw has to blend over the opaque ones and receive their shadows, so the queue
    // goes out first; open labels follow for the same reason of order.
    Flush();
    DrawNow(mesh, material, pass, matrices, instanceColors);
}

// Everything held back is drawn before the call that breaks it: the opaque draws, then the labels.
void GlRenderBackend::Flush() {
    DrawPending();
    LabelFlush();
}

void GlRenderBackend::DrawPending() {
    // An empty queue leaves shadowPending alone, so calls made before the first opaque mesh, such
    // as the clear in BeginCamera, do not end the wait.
    if (pending.empty()) return;
    if (shadowPending) {
        // The shadow map is drawn once per camera: from here on its opaque draws go straight to
        // DrawNow and are not added to the map.
        shadowPending = false;
        RenderShadows();
    }
    for (const Pending& p : pending)
        DrawNow(*p.mesh, *p.material, p.pass,
                std::span(pendingMatrices).subspan(p.firstMatrix, p.matrixCount),
                std::span(pendingColors).subspan(p.firstColor, p.colorCount));
    pending.clear();
    pendingMatrices.clear();
    pendingColors.clear();
}

void GlRenderBackend::DrawNow(const Mesh& mesh, const Material& material, int pass,
                              std::span<const Matrix4x4> matrices, std::span<const Color> colors) {
    MaterialState& s = StateFor(material, pass);
    // A full-screen shader has no vertex stage for meshes.
    if (!s.program || s.fullscreen) return;
    // Transparent surfaces are tested against depth but do not write it, so one does not hide
    // another drawn after it.
    ApplyState(s.transparent ? Blend::Alpha : Blend::Off, true, !s.transparent, s.cullBack);
    if (s.program->id() != currentProgram) {
        glUseProgram(s.program->id());
        currentProgram = s.program->id();
    }
    Bind(*s.program, &material, &s);
    Submit(mesh, matrices, colors, false);
    Check("DrawMesh");
}

// Draws the mesh once per matrix with the program and uniforms already set, as one instanced call
// or as a loop of single ones. With shadowPass set, the draw still counts as draw calls and
// triangles but not as mesh draws or instances.
void GlRenderBackend::Submit(const Mesh& mesh, std::span<const Matrix4x4> matrices,
                             std::span<const Color> colors, bool shadowPass) {
    bool uploaded = false;
    const GlMeshCache::Entry& m = meshes->Get(mesh, frame, uploaded);
    if (uploaded) Check("uploading a mesh");
    if (m.indexCount == 0) return;
    glBindVertexArray(m.vao);
    const auto count = static_cast<GLsizei>(matrices.size());
    // A cube of 36 indices is 12 triangles; 10 instances of it add 120.
    const long long triangles = m.indexCount / 3;
    // Colours count only when there is one for each matrix; with fewer, the whole draw is white.
    bool perInstanceColor = !colors.empty() && colors.size() >= matrices.size();
    if (options.instancing) {
        // The vertex arrays already read from these two buffers, so replacing the contents is the
        // only set-up. glBufferData gives new storage each time, so the driver need not wait for
        // earlier draws that still read the old contents.
        glBindBuffer(GL_ARRAY_BUFFER, instanceMatrices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size_bytes()), matrices.data(),
                     GL_STREAM_DRAW);
        if (perInstanceColor) {
            glBindBuffer(GL_ARRAY_BUFFER, instanceColors);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(Color)),
                         colors.data(), GL_STREAM_DRAW);
            glEnableVertexAttribArray(GlAttribute::Color);
        } else {
            // Whether the colour array is on is recorded in the mesh's vertex array, so an earlier
            // coloured draw of this mesh may have left it on. Both branches set it for that
            // reason.
            glDisableVertexAttribArray(GlAttribute::Color);
            glVertexAttrib4f(GlAttribute::Color, 1, 1, 1, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, m.indexType, nullptr, count);
        ++stats.drawCalls;
        stats.triangles += triangles * count;
    } else {
        // Constant attribute values take effect only with the arrays off, so the instance arrays
        // are disabled for the loop.
        for (unsigned column = 0; column < 4; ++column)
            glDisableVertexAttribArray(GlAttribute::Model + column);
        glDisableVertexAttribArray(GlAttribute::Color);
        if (!perInstanceColor) glVertexAttrib4f(GlAttribute::Color, 1, 1, 1, 1);
        for (std::size_t i = 0; i < matrices.size(); ++i) {
            SetConstantModel(matrices[i]);
            if (perInstanceColor) glVertexAttrib4fv(GlAttribute::Color, &colors[i].r);
            glDrawElements(GL_TRIANGLES, m.indexCount, m.indexType, nullptr);
        }
        // Put back as Upload left them, because the instanced path relies on the matrix arrays
        // being on.
        for (unsigned column = 0; column < 4; ++column)
            glEnableVertexAttribArray(GlAttribute::Model + column);
        stats.drawCalls += count;
        stats.triangles += triangles * count;
    }
    if (!shadowPass) {
        stats.meshDraws += options.instancing ? 1 : count;
        stats.instances += count;
    }
    glBindVertexArray(0);
}

// Draws the queued casters into the shadow map, leaving the queue in place for DrawPending to draw
// with colour afterwards.
void GlRenderBackend::RenderShadows() {
    if (!shadowMap || !shadowMap->ready()) return;
    bool any = false;
    for (const Pending& p : pending)
        any = any || StateFor(*p.material, p.pass).castsShadows;
    // Without a caster the map is neither fitted nor cleared; shadowValid stays false, so
    // BindCamera sends a strength of 0.
    if (!any) return;
    GlProgram* depth = UseProgram(GlShaderLibrary::ShadowDepth, 0, 0);
    if (!depth) return;
    // Has to come before lightViewProjection() is read below and before sampling() is uploaded for
    // the receivers.
    shadowMap->Fit(camera, cameraNear, cameraFar, options.shadowDistance);

    // Bound directly instead of through BindFramebuffer, so boundFramebuffer and viewport still
    // describe the camera's target and can be restored from at the end.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->framebuffer());
    glViewport(0, 0, shadowMap->size(), shadowMap->size());
    // Depth writes must be on for the clear as well as the draws, and both faces of a mesh are
    // drawn into the map.
    ApplyState(Blend::Off, true, true, false);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Slope-scaled offset keeps surfaces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUniformMatrix4fv(depth->Location(GlUniformRole::ViewProj), 1, GL_FALSE,
                       shadowMap->lightViewProjection().Data());
    // The program now holds the light's matrix in its ViewProj uniform; stamp 0 marks it as out of
    // date for BindCamera.
    depth->cameraStamp = 0;
    for (const Pending& p : pending)
        if (StateFor(*p.material, p.pass).castsShadows)
            Submit(*p.mesh, std::span(pendingMatrices).subspan(p.firstMatrix, p.matrixCount), {}, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Repeats the mirrored binding and viewport, which were left untouched during the pass.
    glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    shadowValid = true;
    // Makes programs that already uploaded for this camera fetch the shadow matrix and parameters
    // again, now with shadows on.
    ++cameraStamp;
    Check("the shadow pass");
}

// ---- blits and copies ----

unsigned GlRenderBackend::GrabScreen(int& width, int& height) {
    int r[4] = {0, 0, screenWidth, screenHeight};
    // Inside a camera only its pixel rect is copied, so a blit sees that camera's picture and not
    // its neighbours'.
    if (inCamera) PixelRect(camera.pixelRect, r);
    width = std::max(1, r[2]);
    height = std::max(1, r[3]);
    // CopyScreen binds boundFramebuffer again before it returns, which keeps the mirror correct.
    unsigned copy = blitter->CopyScreen(r, boundFramebuffer, stats);
    Check("copying the screen for a blit");
    return copy;
}

// A camera's render target can be sampled directly, so its own texture is returned without a copy;
// the screen has to be copied first. A target that cannot be had gives 0, and Blit then does
// nothing.
unsigned GlRenderBackend::CameraColorTexture(int& width, int& height) {
    if (inCamera && camera.target) {
        if (const GlTextureCache::Target* t = textures->TargetFor(*camera.target); t) {
            width = t->width;
            height = t->height;
            return t->texture;
        }
        return 0;
    }
    return GrabScreen(width, height);
}

unsigned GlRenderBackend::CopyToScratch(unsigned texture, int width, int height) {
    // When the scratch target was remade, its framebuffer is already bound behind the mirror's
    // back, so the mirror is corrected before BindFramebuffer compares against it.
    if (blitter->PrepareScratch(width, height)) boundFramebuffer = blitter->scratchTarget().framebuffer();
    // This leaves the scratch target bound on return, so the caller has to bind its destination
    // afterwards, as Blit does.
    BindFramebuffer(blitter->scratchTarget().framebuffer(), 0, 0, width, height, width, height);
    DrawFullscreen(texture, width, height, nullptr, 0);
    return blitter->scratchTarget().texture();
}

void GlRenderBackend::DrawFullscreen(unsigned texture, int width, int height, const Material* material,
                                     int pass) {
    const MaterialState* s = material ? &StateFor(*material, pass) : nullptr;
    // No material, or a material without a program, falls back to the plain copy shader, which
    // then also counts as full-screen below.
    GlProgram* program = s && s->program ? s->program : shaders->Program(GlShaderLibrary::Copy, 0, 0);
    if (!program) return;
    bool fullscreen = !s || !s->program || s->fullscreen;
    // Depth is neither tested nor written, so a blit covers the whole viewport and leaves the
    // target's depth as it was.
    ApplyState(s && s->transparent ? Blend::Alpha : Blend::Off, false, false, false);
    if (program->id() != currentProgram) {
        glUseProgram(program->id());
        currentProgram = program->id();
    }
    if (fullscreen) {
        Bind(*program, material, s, texture, width, height);
        blitter->DrawFullscreenTriangle(stats);
        return;
    }
    // A mesh shader blits with a quad spanning clip space.
    Matrix4x4 saved = viewProjection;
    // The identity takes the place of the camera's matrix for this one draw. The stamp is raised
    // here and again after the matrix is restored, or BindCamera would keep sending the wrong one.
    viewProjection = Matrix4x4::Identity();
    ++cameraStamp;
    Bind(*program, material, s, texture, width, height);
    static const MeshHandle quad = Mesh::Quad();
    // Doubling moves corners at 0.5 from the centre to 1, the edge of clip space.
    const Matrix4x4 spanning = Matrix4x4::Scale({2, 2, 1});
    Submit(*quad, {&spanning, 1}, {}, true);
    viewProjection = saved;
    ++cameraStamp;
}

void GlRenderBackend::BindCameraDepth(int unit) {
    unsigned framebuffer = 0;
    int r[4] = {0, 0, screenWidth, screenHeight};
    if (inCamera) PixelRect(camera.pixelRect, r);
    // The depth comes from the camera's own target even while another target is bound; without one
    // it is the screen's.
    if (inCamera && camera.target) {
        const GlTextureCache::Target* t = textures->TargetFor(*camera.target);
        framebuffer = t ? t->framebuffer : 0;
    }
    // The copy may (re)make its texture, binding it to the active unit: let that be its own unit.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // A new copy is made for each bind of this uniform, so the shader sees the depth as it stands
    // at this draw. The framebuffer in use is bound again inside Copy.
    unsigned texture = depthCopy->Copy(framebuffer, r, boundFramebuffer);
    ++stats.copies;
    // Without a depth buffer everything reads as far away.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : textures->white());
    Check("copying the camera's depth");
}

// Draws source over destination with a material or as a plain copy. A null source is the picture
// of the current camera, or the screen; a null destination is the camera's target, or the screen.
void GlRenderBackend::Blit(const Texture* source, const RenderTexture* destination, const Material* material,
                           int pass) {
    // Queued meshes and labels belong in the picture about to be read, so they are drawn first.
    Flush();
    int width = 1, height = 1;
    unsigned texture = 0;
    if (!source) {
        texture = CameraColorTexture(width, height);
    } else if (auto* rt = dynamic_cast<const RenderTexture*>(source)) {
        if (const GlTextureCache::Target* t = textures->TargetFor(*rt)) {
            texture = t->texture;
            width = t->width;
            height = t->height;
        }
    } else {
        bool uploaded = false;
        GlTextureCache::Image image = textures->ImageFor(source, uploaded);
        texture = image.texture;
        width = image.width;
        height = image.height;
    }
    if (!texture) return;
    // With both arguments null inside a camera that has a target, source and destination are the
    // same texture, which is the case the scratch copy below handles.
    const RenderTexture* into = destination ? destination : (inCamera ? camera.target : nullptr);
    if (into) {
        const GlTextureCache::Target* t = textures->TargetFor(*into);
        // Reading and writing one texture in a draw is undefined: read from a copy.
        if (t && t->texture == texture) texture = CopyToScratch(texture, width, height);
    }
    // Comes after CopyToScratch, which leaves its own framebuffer bound. The destination stays the
    // current target when the blit is done.
    BindTarget(destination);
    DrawFullscreen(texture, width, height, material, pass);
    ++stats.blits;
    Check("Blit");
}

// Copies pixels without scaling between targets or the screen through a framebuffer blit; null on
// either side means the camera's target or the screen. A texture without a framebuffer is drawn
// over the destination instead, which stretches it to fit.
void GlRenderBackend::CopyTexture(const Texture* source, const RenderTexture* destination) {
    Flush();
    // Gives the framebuffer to use and fills r with the area: -1 when the target has no colour to
    // copy, 0 for the screen. The camera's rect applies only where the argument was null.
    auto framebufferOf = [&](const RenderTexture* rt, int r[4]) -> int {
        const RenderTexture* texture = rt ? rt : (inCamera ? camera.target : nullptr);
        if (texture) {
            const GlTextureCache::Target* t = textures->TargetFor(*texture);
            if (!t || !t->hasColor) return -1;
            r[0] = 0, r[1] = 0, r[2] = t->width, r[3] = t->height;
            if (!rt) PixelRect(camera.pixelRect, r);
            return static_cast<int>(t->framebuffer);
        }
        r[0] = 0, r[1] = 0, r[2] = screenWidth, r[3] = screenHeight;
        if (inCamera) PixelRect(camera.pixelRect, r);
        return 0;
    };
    int to[4], from[4];
    int drawFbo = framebufferOf(destination, to);
    if (drawFbo < 0) return;
    const auto* sourceTarget = dynamic_cast<const RenderTexture*>(source);
    if (source && !sourceTarget) {
        // A CPU texture has no framebuffer to copy from: draw it.
        bool uploaded = false;
        GlTextureCache::Image image = textures->ImageFor(source, uploaded);
        // Drawing changes the bound target, which a copy should not do for its caller, so the
        // earlier one is bound again afterwards.
        const RenderTexture* keep = currentTarget;
        BindTarget(destination);
        DrawFullscreen(image.texture, image.width, image.height, nullptr, 0);
        BindTarget(keep);
    } else {
        int readFbo = framebufferOf(sourceTarget, from);
        // The same framebuffer with the same area would be copied onto itself, so there is nothing
        // to do.
        if (readFbo < 0 || (readFbo == drawFbo && std::equal(from, from + 4, to))) return;
        // The smaller size counts on each axis: 1920 by 1080 into 1024 by 1024 copies 1024 by 1024
        // from the area's lower left corner.
        int w = std::min(from[2], to[2]), h = std::min(from[3], to[3]);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
        glBlitFramebuffer(from[0], from[1], from[0] + w, from[1] + h, to[0], to[1], to[0] + w, to[1] + h,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Puts back the read and draw bindings together, in line with the mirror, which did not
        // see the two binds above.
        glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer);
    }
    ++stats.copies;
    Check("CopyTexture");
}

// Reads an area in pixels of the source's own space, counted from its lower left corner. A null
// source is the screen here, even inside a camera with a target. Returns false without touching
// out when nothing can be read.
bool GlRenderBackend::ReadPixels(const RenderTexture* source, const Rect& area, std::span<Color32> out) {
    Flush();
    int r[4];
    PixelRect(area, r);
    if (r[2] <= 0 || r[3] <= 0) return false;
    // The product is taken in size_t, so a large area does not overflow an int before the
    // comparison.
    if (out.size() < static_cast<std::size_t>(r[2]) * static_cast<std::size_t>(r[3])) {
        Log::Warning("GlRenderBackend", "ReadPixels was given room for fewer pixels than it reads");
        return false;
    }
    GLuint framebuffer = 0;
    if (source) {
        const GlTextureCache::Target* t = textures->TargetFor(*source);
        if (!t || !t->hasColor) return false;
        framebuffer = t->framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(r[0], r[1], r[2], r[3], GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // Only the read binding was changed, so only that one is put back.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, boundFramebuffer);
    Check("ReadPixels");
    return true;
}

// ---- globals ----

void GlRenderBackend::SetGlobalFloat(int id, float value) {
    // A float travels in x, which is the component Bind passes to float uniforms.
    SetGlobalVector(id, Vector4{value, 0, 0, 0});
}

void GlRenderBackend::SetGlobalVector(int id, const Vector4& value) {
    if (id <= 0) return;
    // Draws held back were issued under the old value and look globals up only when they are
    // drawn, so they have to go out before the change.
    Flush();
    // The id is the index, so setting id 40 in an empty table makes 41 slots; those in between
    // stay unset and are skipped by Bind.
    if (static_cast<std::size_t>(id) >= globals.size()) globals.resize(static_cast<std::size_t>(id) + 1);
    GlobalValue& g = globals[static_cast<std::size_t>(id)];
    g.set = true;
    g.isTexture = false;
    g.value = value;
    g.texture = nullptr;
    ++globalEpoch;
}

void GlRenderBackend::SetGlobalTexture(int id, const Texture* texture) {
    if (id <= 0) return;
    Flush();
    if (static_cast<std::size_t>(id) >= globals.size()) globals.resize(static_cast<std::size_t>(id) + 1);
    GlobalValue& g = globals[static_cast<std::size_t>(id)];
    // A null texture unsets the slot, so lookups fall through as if it had never been given.
    g.set = texture != nullptr;
    g.isTexture = true;
    g.texture = const_cast<Texture*>(texture);
    ++globalEpoch;
}

void GlRenderBackend::SetGlobalKeyword(int id, bool enabled) {
    auto it = std::find(globalKeywords.begin(), globalKeywords.end(), id);
    // Setting a keyword to the state it already has returns before Flush, so it does not break up
    // batches or force materials to be resolved again.
    if (enabled == (it != globalKeywords.end())) return;
    Flush();
    if (enabled)
        globalKeywords.push_back(id);
    else
        globalKeywords.erase(it);
    // The new epoch makes StateFor work out the keyword mask of each material again at its next
    // use.
    ++keywordEpoch;
}

// ---- text and UI ----

void GlRenderBackend::PushGlyphs(const Color& color) {
    for (const GlyphAtlas::Quad& q : glyphQuads) {
        // The corners go round the quad from its minimum, up the left side first; the world-space
        // version below keeps the same order.
        const Vector2 corners[4] = {q.min, {q.min.x, q.max.y}, q.max, {q.max.x, q.min.y}};
        UiPush(corners, Rect::MinMaxRect(q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y), color);
    }
}

// Labels of one batch have different transforms: their corners go into world space here.
void GlRenderBackend::PushGlyphs(const Color& color, const Matrix4x4& model) {
    for (const GlyphAtlas::Quad& q : glyphQuads) {
        const Vector3 corners[4] = {
            model.MultiplyPoint3x4({q.min.x, q.min.y, 0}), model.MultiplyPoint3x4({q.min.x, q.max.y, 0}),
            model.MultiplyPoint3x4({q.max.x, q.max.y, 0}), model.MultiplyPoint3x4({q.max.x, q.min.y, 0})};
        // A label may fill the batch halfway. LabelFlush draws and closes it, so it is opened
        // again under the same labelMaterial and counted as one more call for this label.
        if (ui->full()) {
            LabelFlush();
            labelsOpen = true;
            ++callsBegun;
        }
        ui->Push(corners, Rect::MinMaxRect(q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y), color);
    }
}

// Adds a label to the open batch and returns how many draw calls it began: 0 when it joined a
// batch already open, 1 when it opened one, more when it also filled one up.
int GlRenderBackend::DrawText(const TextDraw& text) {
    callsBegun = 0;
    const GlyphAtlas* font = options.fonts.label.get();
    ++stats.textDraws;
    // Labels and UI share the batch object ui, so labels are refused between BeginUi and EndUi.
    if (!font || inUi) return 0;
    // Opaque draws held for the shadow map go first: labels blend over them.
    DrawPending();
    glyphQuads.clear();
    GlyphAtlas::LayoutParams layout;
    // Layout takes a scale relative to the font's own line height: a wanted height of 0.5 with a
    // font line of 1.25 gives 0.4.
    layout.size = text.lineHeight / font->lineHeight();
    layout.alignment = text.anchor;
    if (font->Layout(text.text, layout, glyphQuads) == 0) return 0;
    // The material is bound once for a whole batch, so a different one, compared by address, has
    // to start a new batch.
    if (labelsOpen && labelMaterial != text.material) LabelFlush();
    if (!labelsOpen) {
        labelsOpen = true;
        labelMaterial = text.material;
        ui->Clear();
        ++callsBegun;
    }
    PushGlyphs(text.color, text.matrix);
    return callsBegun;
}

void GlRenderBackend::LabelFlush() {
    if (!labelsOpen) return;
    labelsOpen = false;
    if (ui->empty()) return;
    GlProgram* program = UseProgram(GlShaderLibrary::Text, 0, 0);
    if (program) {
        // Tested against depth so that nearer meshes hide a label, but not written, so the empty
        // parts of a glyph's quad hide nothing.
        ApplyState(Blend::Alpha, true, false, false);
        const GlyphAtlas& font = *options.fonts.label;
        Bind(*program, labelMaterial, nullptr, fontLabelTexture, font.width(), font.height());
        // Set after Bind, which leaves this uniform alone; UI draws use the same program and may
        // have left 0 in it.
        if (int at = program->Location(GlUniformRole::AlphaOnly); at >= 0) glUniform1f(at, 1.0f);
        // The corners are already in world space, so the model matrix is the identity.
        ui->Draw(Matrix4x4::Identity(), stats);
    }
    ui->Clear();
    Check("drawing text labels");
}

void GlRenderBackend::BeginUi(int width, int height) {
    // Open labels sit in the same batch object and need the camera's matrix, so they are drawn
    // before both are replaced.
    Flush();
    screenWidth = width;
    screenHeight = height;
    inUi = true;
    ui->Close();
    ui->Clear();
    BindFramebuffer(0, 0, 0, width, height, width, height);
    // Maps pixels straight to clip space with the origin at the lower left, so UI corners can be
    // given in pixels.
    viewProjection =
        Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1.0f, 1.0f);
    ++cameraStamp;
}

void GlRenderBackend::UiBegin(const GlUiBatch::Key& key) {
    // Neighbouring elements with the same texture and clip share one draw call; the first that
    // differs sends out what was gathered and opens a batch under its own key.
    if (ui->Continues(key)) return;
    UiFlush();
    ui->Open(key);
    ++callsBegun;
}

void GlRenderBackend::UiPush(const Vector2 (&corners)[4], const Rect& uv, const Color& color) {
    // A full batch is drawn and filled again without a call to Open, so the remaining quads go on
    // under the same key.
    if (ui->full()) {
        UiFlush();
        ++callsBegun;
    }
    ui->Push(corners, uv, color);
}

void GlRenderBackend::UiFlush() {
    if (ui->empty()) return;
    GlProgram* program = UseProgram(GlShaderLibrary::Text, 0, 0);
    if (program) {
        const GlUiBatch::Key& key = ui->key();
        // UI is drawn in call order with no depth test, so later elements cover earlier ones.
        ApplyState(Blend::Alpha, false, false, false);
        Bind(*program, nullptr, nullptr, key.texture, 1, 1);
        if (int at = program->Location(GlUniformRole::AlphaOnly); at >= 0)
            glUniform1f(at, key.alphaOnly ? 1.0f : 0.0f);
        if (key.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(key.clip[0], key.clip[1], key.clip[2], key.clip[3]);
        }
        stats.uiDraws += ui->Draw(Matrix4x4::Identity(), stats);
        // The scissor is off between draws everywhere else in the renderer; left on, it would cut
        // later draws and full clears down to this clip.
        if (key.clipped) glDisable(GL_SCISSOR_TEST);
    }
    ui->Clear();
    Check("drawing UI");
}

// Returns how many draw calls this quad began, 0 when it joined the open batch. A direct texture
// comes first, then one by name, then the plain colour.
int GlRenderBackend::DrawUiQuad(const UiQuad& quad) {
    callsBegun = 0;
    GlUiBatch::Key key;
    Rect uv = quad.uv;
    Texture* texture = const_cast<Texture*>(quad.texture);
    if (!texture && quad.textureNameId) texture = textures->Named(quad.textureNameId);
    if (texture) {
        bool uploaded = false;
        key.texture = textures->ImageFor(texture, uploaded).texture;
        key.alphaOnly = false;
    } else {
        // Plain colour: the UI atlas's solid block, so rects and text share batches.
        key.texture = fontUiTexture;
        // The rect has no size, so all four corners sample the same solid point and the quad's
        // colour comes out even.
        uv = Rect{solidUv.x, solidUv.y, 0, 0};
    }
    if (quad.clipped) {
        key.clipped = true;
        PixelRect(quad.clip, key.clip);
        // An element clipped away entirely returns before UiBegin, so it does not break the open
        // batch.
        if (key.clip[2] <= 0 || key.clip[3] <= 0) return 0;
    }
    UiBegin(key);
    UiPush(quad.corners, uv, quad.color);
    return callsBegun;
}

int GlRenderBackend::DrawUiText(const UiText& text) {
    callsBegun = 0;
    const GlyphAtlas* font = options.fonts.ui.get();
    if (!font) return 0;
    GlUiBatch::Key key;
    key.texture = fontUiTexture;
    if (text.clipped) {
        key.clipped = true;
        PixelRect(text.clip, key.clip);
        if (key.clip[2] <= 0 || key.clip[3] <= 0) return 0;
    }
    glyphQuads.clear();
    GlyphAtlas::LayoutParams layout;
    layout.size = text.fontSize;
    layout.lineSpacing = text.lineSpacing;
    layout.alignment = text.alignment;
    layout.box = text.rect;
    layout.snap = true;
    // Laid out before UiBegin for the same reason: text that yields no glyphs leaves the open
    // batch as it was.
    if (font->Layout(text.text, layout, glyphQuads) == 0) return 0;
    UiBegin(key);
    PushGlyphs(text.color);
    return callsBegun;
}

void GlRenderBackend::EndUi() {
    // The last batch has to be drawn while its key is still set, so the flush comes before Close.
    // The pixel projection stays in viewProjection until BeginCamera sets another.
    UiFlush();
    inUi = false;
    ui->Close();
}

} // namespace engine
