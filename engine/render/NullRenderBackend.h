#pragma once
// A backend that draws nothing: headless runs still cull, sort, batch and count, and run every
// renderer feature's passes, at the cost of the scene side alone. It batches no text or UI, so
// each such call counts as one draw.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    void BeginFrame(int, int) override {}
    void EndFrame() override {}
    void BeginCamera(const CameraState&) override {}
    void EndCamera() override {}
    void SetRenderTarget(const RenderTexture*) override {}
    void ClearRenderTarget(bool, bool, const Color&) override {}
    void DrawMesh(const Mesh&, const Material&, int, std::span<const Matrix4x4>,
                  std::span<const Color>) override {}
    int DrawText(const TextDraw&) override { return 1; }
    void Blit(const Texture*, const RenderTexture*, const Material*, int) override {}
    void CopyTexture(const Texture*, const RenderTexture*) override {}
    void SetGlobalFloat(int, float) override {}
    void SetGlobalVector(int, const Vector4&) override {}
    void SetGlobalTexture(int, const Texture*) override {}
    void SetGlobalKeyword(int, bool) override {}
    void BeginUi(int, int) override {}
    int DrawUiQuad(const UiQuad&) override { return 1; }
    int DrawUiText(const UiText&) override { return 1; }
    void EndUi() override {}
    bool ReadPixels(const RenderTexture*, const Rect&, std::span<Color32>) override { return false; }
};

} // namespace engine
