#pragma once
// A recorded list of render commands that a pass hands to the pipeline (through
// ScriptableRenderContext::ExecuteCommandBuffer), which plays it on the backend at once.
// Targets are named by RenderTargetIdentifier and resolved only when the list runs. Materials and
// meshes are held by pointer: they must live until the buffer has been executed.
// Clearing keeps the capacity, so a pooled buffer records every frame without allocating.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RenderTextureDescriptor.h"
#include "engine/render/Texture.h"

namespace engine {

class Mesh;

enum class CommandType : std::uint8_t {
    SetRenderTarget,
    ClearRenderTarget,
    Blit,
    CopyTexture,
    GetTemporaryRT,
    ReleaseTemporaryRT,
    SetGlobalFloat,
    SetGlobalVector,
    SetGlobalTexture,
    SetKeyword,
    DrawMesh,
};

struct RenderCommand {
    CommandType type;
    RenderTargetIdentifier source;
    RenderTargetIdentifier destination;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    int pass = 0;
    int nameId = 0;
    Vector4 value;
    // Keyword on, or clear colour.
    bool flag = false;
    bool clearDepth = false;
    Color color;
    RenderTextureDescriptor descriptor;
    FilterMode filter = FilterMode::Point;
    Matrix4x4 matrix;
};

class CommandBuffer {
public:
    explicit CommandBuffer(std::string_view bufferName = {}) : name(bufferName) {}

    std::string name;

    void SetRenderTarget(const RenderTargetIdentifier& target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor);
    // A plain copy through the blit path (scaling to the destination's size).
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination);
    // Draws `source` into `destination` with one pass of the material (source bound as _MainTex).
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              const Material* material, int pass = 0);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              const MaterialHandle& material, int pass = 0) {
        Blit(source, destination, material.get(), pass);
    }
    // A texel copy without a shader; the sizes must match.
    void CopyTexture(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination);

    // Temporaries live from here until released (the pipeline releases forgotten ones after the
    // camera, with a warning). Acquiring an id again replaces its target.
    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor,
                        FilterMode filter = FilterMode::Point);
    void GetTemporaryRT(int nameId, int width, int height, int depthBuffer = 0,
                        FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default);
    // Releasing an id that is not held is harmless.
    void ReleaseTemporaryRT(int nameId);

    void SetGlobalFloat(int nameId, float value);
    void SetGlobalVector(int nameId, const Vector4& value);
    void SetGlobalColor(int nameId, const Color& value);
    void SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture);
    void EnableShaderKeyword(int keywordId) { SetKeyword(keywordId, true); }
    void DisableShaderKeyword(int keywordId) { SetKeyword(keywordId, false); }
    void EnableShaderKeyword(std::string_view keyword) { SetKeyword(Shader::PropertyToID(keyword), true); }
    void DisableShaderKeyword(std::string_view keyword) { SetKeyword(Shader::PropertyToID(keyword), false); }

    void DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int pass = 0);

    void Clear() { list.clear(); }
    const std::vector<RenderCommand>& commands() const { return list; }
    std::size_t size() const { return list.size(); }

private:
    RenderCommand& Add(CommandType type);
    void SetKeyword(int keywordId, bool enabled);
    std::vector<RenderCommand> list;
};

} // namespace engine
