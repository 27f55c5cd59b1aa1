#pragma once
// The OpenGL ES 3.0 renderer (also WebGL2). It draws with whatever ES 3.0 context is current on
// the calling thread when it is created, and keeps using it: an offscreen EGL context
// (EglOffscreenContext) or a window's. The screen is that context's framebuffer 0.
//
// What it implements:
// - meshes uploaded once per version; instanced draws (per-instance model matrix and colour as
//   vertex attributes), or one call per object with instancing switched off;
// - materials by shader name: "Lit" (directional light + ambient, soft shadow-map shadows for
//   cameras that want them),
//   "Unlit", "Particles" (blended, two-sided), "Text", plus any registered with RegisterShader;
//   an unknown shader name draws as Unlit after one warning. Properties: _BaseColor (white when
//   unset), _MainTex, _EmissionColor (Lit); any uniform named like a property takes the
//   material's value, else the global one. Keywords pick compiled variants;
// - transparent materials (queue above GeometryLast) blend and do not write depth;
// - render targets, temporaries, blits with a material pass (the source is bound as _MainTex),
//   texture copies, global values and keywords, ReadPixels; blits that read the screen copy it
//   first, blits onto their own source go through a scratch copy; full-screen shaders may read
//   the camera's depth (u_CameraDepth), copied from its depth buffer when such a shader binds;
// - UI text and 3D text labels from the glyph atlases baked at build time (Options::fonts: "ui"
//   for the screens, "label" for world labels), sampled as signed distance fields so they are
//   crisp at every size; without an atlas that kind of text is not drawn. Plain UI rects draw
//   from the UI atlas's solid block, so rects and text share batches; consecutive labels with
//   the same material share one batch too. While it lives, text measures with its atlases.
// What it lacks: MSAA, sliced sprites, cube maps, more than one light.
//
// Custom shaders (RegisterShader): GLSL ES 3.00 sources. Mesh shaders read the inputs at the
// fixed locations a_Position 0, a_Normal 1, a_UV 2, a_Color 3, a_Model 4 (mat4) and the engine
// uniforms listed in GlProgram.h (u_ViewProj, u_LightDir, ...). A shader registered without a
// vertex stage is a full-screen shader for blits: its fragment stage reads `in vec2 v_UV` and
// `uniform sampler2D _MainTex`. Every stage sees `#define PASS n` and `#define KEYWORD 1` for
// each keyword it tests that is on (on the material or globally).
//
// Debug builds check GL's error flags after every upload and backend call; the first error is
// logged with where it happened and the rest are counted (glErrorCount()).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextFonts.h"
#include "engine/render/gl/GlUiBatch.h"

namespace engine {

class GlBlitter;
class GlDepthCopy;
class GlErrorCheck;
class GlMeshCache;
class GlProgram;
class GlShaderLibrary;
class GlShadowMap;
class GlTextureCache;

class GlRenderBackend : public RenderBackend {
public:
    struct Options {
        bool instancing = true;
        bool shadows = true;
        int shadowMapSize = 1024;
        // How far in front of the camera shadows reach.
        float shadowDistance = 40;
        // 0: no darkening, 1: shadowed surfaces get ambient light only.
        float shadowStrength = 0.55f;
        // The atlases text is drawn with; a missing one draws no text of its kind.
        TextFonts fonts;
#ifdef NDEBUG
        bool checkErrors = false;
#else
        bool checkErrors = true;
#endif
    };

    // Needs a current OpenGL ES 3.x context; null with `error` set (one line) when there is none
    // or the built-in shaders do not compile.
    static std::unique_ptr<GlRenderBackend> Create(std::string& error);
    static std::unique_ptr<GlRenderBackend> Create(const Options& options, std::string& error);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    const char* Name() const override {
        return "gles3";
    }

    void BeginFrame(int screenWidth, int screenHeight) override;
    void EndFrame() override;
    void BeginCamera(const CameraState& camera) override;
    void EndCamera() override;
    void SetRenderTarget(const RenderTexture* target) override;
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background) override;
    void DrawMesh(const Mesh& mesh, const Material& material, int pass, std::span<const Matrix4x4> matrices,
                  std::span<const Color> instanceColors) override;
    int DrawText(const TextDraw& text) override;
    void Blit(const Texture* source, const RenderTexture* destination, const Material* material,
              int pass) override;
    void CopyTexture(const Texture* source, const RenderTexture* destination) override;
    void SetGlobalFloat(int id, float value) override;
    void SetGlobalVector(int id, const Vector4& value) override;
    void SetGlobalTexture(int id, const Texture* texture) override;
    void SetGlobalKeyword(int id, bool enabled) override;
    void BeginUi(int screenWidth, int screenHeight) override;
    int DrawUiQuad(const UiQuad& quad) override;
    int DrawUiText(const UiText& text) override;
    void EndUi() override;
    bool ReadPixels(const RenderTexture* source, const Rect& area, std::span<Color32> out) override;

    // One draw call per object instead of one per batch (for comparisons).
    void SetInstancing(bool on) {
        options.instancing = on;
    }
    bool instancing() const {
        return options.instancing;
    }
    void SetShadows(bool on) {
        options.shadows = on;
    }

    // Adds or replaces a shader by name (see above); false with `error` set when its first variant
    // does not compile.
    bool RegisterShader(std::string_view name, std::string vertexSource, std::string fragmentSource,
                        std::string& error);
    // A texture the UI (sprite names) and materials (SetTexture by name) find by name; null removes.
    void SetNamedTexture(std::string_view name, Texture* texture);

    // What this backend really sent to GL since the last BeginFrame: every glDraw* call (shadow
    // passes, blits and UI batches included) and every triangle.
    const RenderStats& frameStats() const {
        return stats;
    }
    int glErrorCount() const;
    const std::string& firstGlError() const;
    // GL_RENDERER and GL_VERSION of the context.
    const std::string& description() const {
        return info;
    }
    // The atlases it draws with; nullptr for a missing one.
    const GlyphAtlas* uiFont() const {
        return options.fonts.ui.get();
    }
    const GlyphAtlas* labelFont() const {
        return options.fonts.label.get();
    }

private:
    enum class Blend : std::uint8_t { Off, Alpha };

    struct MaterialState {
        std::uint32_t version = 0;
        std::uint64_t keywordEpoch = ~0ull;
        int pass = -1;
        int shader = -1;
        GlProgram* program = nullptr;
        bool transparent = false;
        bool cullBack = true;
        bool castsShadows = false;
        bool fullscreen = false;
        std::int64_t lastUsed = 0;
    };

    struct GlobalValue {
        bool set = false;
        bool isTexture = false;
        Vector4 value;
        Ref<Texture> texture;
    };

    struct Pending {
        const Mesh* mesh;
        const Material* material;
        int pass;
        std::uint32_t firstMatrix;
        std::uint32_t matrixCount;
        std::uint32_t firstColor;
        std::uint32_t colorCount;
    };

    explicit GlRenderBackend(const Options& options);
    bool Initialize(std::string& error);

    MaterialState& StateFor(const Material& material, int pass);
    GlProgram* UseProgram(int shader, std::uint64_t mask, int pass);
    void Bind(GlProgram& program, const Material* material, const MaterialState* state,
              unsigned mainTextureOverride = 0, int mainWidth = 1, int mainHeight = 1);
    void BindCamera(GlProgram& program);
    void ApplyState(Blend blend, bool depthTest, bool depthWrite, bool cullBack);
    void ResetState();

    void DrawPending();
    void DrawNow(const Mesh& mesh, const Material& material, int pass, std::span<const Matrix4x4> matrices,
                 std::span<const Color> colors);
    void Submit(const Mesh& mesh, std::span<const Matrix4x4> matrices, std::span<const Color> colors,
                bool shadowPass);
    void Flush();
    void RenderShadows();

    void BindTarget(const RenderTexture* target);
    void BindFramebuffer(unsigned framebuffer, int x, int y, int width, int height, int targetWidth,
                         int targetHeight);
    unsigned CameraColorTexture(int& width, int& height);
    unsigned GrabScreen(int& width, int& height);
    unsigned CopyToScratch(unsigned texture, int width, int height);
    void DrawFullscreen(unsigned texture, int width, int height, const Material* material, int pass);
    void BindCameraDepth(int unit);

    void UploadFonts();
    void UiFlush();
    // Draws the open label batch, if any.
    void LabelFlush();
    void UiBegin(const GlUiBatch::Key& key);
    void UiPush(const Vector2 (&corners)[4], const Rect& uv, const Color& color);
    // The laid-out glyphs as quads of the open batch, through `model` for labels.
    void PushGlyphs(const Color& color);
    void PushGlyphs(const Color& color, const Matrix4x4& model);

    Texture* ResolveTexture(const Material* material, int propertyId);
    void Check(const char* where);

    Options options;
    std::string info;
    std::unique_ptr<GlErrorCheck> errors;
    std::unique_ptr<GlShaderLibrary> shaders;
    std::unique_ptr<GlMeshCache> meshes;
    std::unique_ptr<GlTextureCache> textures;
    std::unique_ptr<GlShadowMap> shadowMap;
    std::unique_ptr<GlBlitter> blitter;
    std::unique_ptr<GlDepthCopy> depthCopy;
    // The UI atlas, or one solid texel without it; the label atlas, or 0.
    unsigned fontUiTexture = 0;
    unsigned fontLabelTexture = 0;
    Vector2 solidUv{0.5f, 0.5f};
    // What text measured with before this renderer installed its atlases.
    TextFonts measuredBefore;
    bool metricsInstalled = false;

    unsigned instanceMatrices = 0;
    unsigned instanceColors = 0;

    // Frame and camera.
    RenderStats stats;
    std::int64_t frame = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    bool inCamera = false;
    CameraState camera;
    float cameraNear = 0.3f;
    float cameraFar = 1000;
    std::uint64_t cameraStamp = 1;
    Matrix4x4 viewProjection;
    bool shadowPending = false;
    bool shadowValid = false;

    // What is bound now.
    unsigned boundFramebuffer = 0;
    int viewport[4] = {0, 0, 0, 0};
    int targetSize[2] = {0, 0};
    const RenderTexture* currentTarget = nullptr;
    unsigned currentProgram = 0;
    Blend blendState = Blend::Off;
    bool depthTestState = true;
    bool depthWriteState = true;
    bool cullState = true;

    // Materials and globals.
    std::unordered_map<std::uint32_t, MaterialState> materials;
    std::vector<GlobalValue> globals;
    std::vector<int> globalKeywords;
    std::uint64_t keywordEpoch = 1;
    std::uint64_t globalEpoch = 1;
    std::vector<int> unknownShaders;

    // Draws held back until the shadow map is drawn.
    std::vector<Pending> pending;
    std::vector<Matrix4x4> pendingMatrices;
    std::vector<Color> pendingColors;

    // UI and text batching: UI batches while inUi, label batches while labelsOpen.
    bool inUi = false;
    bool labelsOpen = false;
    const Material* labelMaterial = nullptr;
    // Draw calls begun by the text or UI call in progress.
    int callsBegun = 0;
    std::unique_ptr<GlUiBatch> ui;
    std::vector<GlyphAtlas::Quad> glyphQuads;
};

} // namespace engine
