#pragma once
// The one interface between the scene-side renderer and a graphics API. The pipeline decides what
// is drawn, in which order and into which target; a backend only carries the calls out. The
// OpenGL ES 3 / WebGL2 backend implements it; RecordingBackend records the calls for tests and
// NullRenderBackend drops them for headless runs.
//
// Conventions every backend follows:
// - Mesh triangles are clockwise seen from the front (see Mesh.h); matrices are column-major,
//   view space looks down +z and the projection maps depth to GL's [-1, 1].
// - A null target means the current camera's own target (its target texture, or the screen).
//   After a Blit, the destination is the current target.
// - Cameras may be rendered outside BeginFrame / EndFrame (Camera::Render for previews);
//   EndFrame presents.
// - Meshes, materials and textures carry an id and a version: upload on first use and again
//   only when the version changed.
// - Text and UI calls may join a batch the backend holds open (drawn at the next call that
//   breaks it); each returns the draw calls it adds to the frame: 0 when it joined the open
//   batch or drew nothing, 1 when it began a batch, more when a batch overflowed.
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class Texture;
struct Color32;

// What a backend needs to know about the camera it is drawing for.
struct CameraState {
    const Camera* camera = nullptr;
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Quaternion rotation;
    // The camera's target texture; null for the screen.
    const RenderTexture* target = nullptr;
    // The viewport inside the target, in pixels.
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    // The main directional light (direction it shines along, colour times intensity).
    bool hasLight = false;
    Vector3 lightDirection{0, 0, 1};
    Color lightColor = Color::White();
    Color ambientLight;
    // The camera wants the light's shadows (a backend without shadows ignores it).
    bool shadows = true;
};

// A 3D text label.
struct TextDraw {
    std::string_view text;
    Matrix4x4 matrix;
    Color color;
    // World distance between baselines.
    float lineHeight = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    // May be null: the backend's own text material.
    const Material* material = nullptr;
};

// A UI rectangle in screen pixels (y up from the bottom-left).
struct UiQuad {
    // Bottom-left, top-left, top-right, bottom-right: rotated and scaled rectangles stay exact.
    Vector2 corners[4];
    Rect uv{0, 0, 1, 1};
    Color color = Color::White();
    // The image: a texture object, or one the backend finds by name (0 for plain colour).
    const Texture* texture = nullptr;
    int textureNameId = 0;
    const Material* material = nullptr;
    // Masking: only the part inside `clip` shows.
    bool clipped = false;
    Rect clip;
};

struct UiText {
    std::string_view text;
    Rect rect;
    // In pixels, like the rect.
    float fontSize = 14;
    // Multiplies the distance between baselines.
    float lineSpacing = 1;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool clipped = false;
    Rect clip;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void EndFrame() = 0;

    // Also binds the camera's target and clears it by its clear flags.
    virtual void BeginCamera(const CameraState& camera) = 0;
    virtual void EndCamera() = 0;

    virtual void SetRenderTarget(const RenderTexture* target) = 0;
    virtual void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background) = 0;

    // One draw of `matrices.size()` instances; instanceColors is empty or one per instance.
    virtual void DrawMesh(const Mesh& mesh, const Material& material, int pass,
                          std::span<const Matrix4x4> matrices, std::span<const Color> instanceColors) = 0;
    // The draw calls added (see above).
    [[nodiscard]] virtual int DrawText(const TextDraw& text) = 0;

    // Null source: the camera's colour target. Null material: a plain copy.
    virtual void Blit(const Texture* source, const RenderTexture* destination, const Material* material,
                      int pass) = 0;
    virtual void CopyTexture(const Texture* source, const RenderTexture* destination) = 0;

    virtual void SetGlobalFloat(int id, float value) = 0;
    virtual void SetGlobalVector(int id, const Vector4& value) = 0;
    virtual void SetGlobalTexture(int id, const Texture* texture) = 0;
    virtual void SetGlobalKeyword(int id, bool enabled) = 0;

    virtual void BeginUi(int screenWidth, int screenHeight) = 0;
    // The draw calls added (see above).
    [[nodiscard]] virtual int DrawUiQuad(const UiQuad& quad) = 0;
    [[nodiscard]] virtual int DrawUiText(const UiText& text) = 0;
    virtual void EndUi() = 0;

    // Reads `area` (pixels) of the target (null: the screen) into out, row by row from the bottom.
    // False when the backend keeps no pixels.
    virtual bool ReadPixels(const RenderTexture* source, const Rect& area, std::span<Color32> out) = 0;
};

} // namespace engine
