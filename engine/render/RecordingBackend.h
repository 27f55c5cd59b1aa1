#pragma once
// A backend that remembers every call, for unit tests: what was drawn, in which order, into which
// target. Targets are recorded by name: "camera" for the camera's own target, "temp:<property>"
// for a temporary, otherwise the texture's name. ReadPixels answers with the colour each target
// was last cleared to, so a preview test can tell that its camera drew into the texture.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

enum class RenderCall : std::uint8_t {
    BeginFrame,
    EndFrame,
    BeginCamera,
    EndCamera,
    SetRenderTarget,
    ClearRenderTarget,
    DrawMesh,
    DrawText,
    Blit,
    CopyTexture,
    SetGlobalFloat,
    SetGlobalVector,
    SetGlobalTexture,
    SetGlobalKeyword,
    BeginUi,
    DrawUiQuad,
    DrawUiText,
    EndUi,
    ReadPixels,
};

struct RecordedCall {
    RenderCall type;
    const Camera* camera = nullptr;
    std::uint32_t meshId = 0;
    std::uint32_t materialId = 0;
    std::string materialName;
    int pass = 0;
    int instances = 0;
    std::vector<Matrix4x4> matrices;
    std::string source;
    std::string destination;
    int propertyId = 0;
    float value = 0;
    Vector4 vector;
    bool flag = false;
    std::string text;
    Color color;
    // BeginCamera: everything the backend was told about the camera.
    CameraState cameraState;
};

class RecordingBackend : public RenderBackend {
public:
    const char* Name() const override { return "recording"; }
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

    const std::vector<RecordedCall>& calls() const { return recorded; }
    void Clear() { recorded.clear(); }
    int Count(RenderCall type) const;
    // Calls of one type, in order.
    std::vector<const RecordedCall*> Of(RenderCall type) const;
    // Position of the first call of `type` at or after `from`, or -1.
    int IndexOf(RenderCall type, int from = 0) const;
    int LastIndexOf(RenderCall type) const;

    static std::string TargetName(const Texture* texture);

private:
    RecordedCall& Add(RenderCall type);
    struct Cleared {
        std::string target;
        Color color;
    };
    std::vector<RecordedCall> recorded;
    std::vector<Cleared> clearColors;
    const Camera* currentCamera = nullptr;
    std::string currentTarget = "camera";
    std::string cameraTarget = "camera";
};

} // namespace engine
