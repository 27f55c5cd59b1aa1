/*
 * Records render commands in call order without running them. Each method appends one command
 * through Add and fills just the fields its type uses, leaving the others at their defaults. Some
 * fields are shared between types, so a reader must look at the type before it interprets nameId,
 * flag, source or value.
 */
#include "engine/render/CommandBuffer.h"

namespace engine {

// The reference holds only until the next Add, since growing the list may move the commands;
// callers fill it at once.
RenderCommand& CommandBuffer::Add(CommandType type) {
    RenderCommand& c = list.emplace_back();
    c.type = type;
    return c;
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target) {
    Add(CommandType::SetRenderTarget).destination = target;
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor) {
    RenderCommand& c = Add(CommandType::ClearRenderTarget);
    c.clearDepth = clearDepth;
    c.flag = clearColor;
    c.color = backgroundColor;
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination) {
    // The typed null picks the pointer overload over the MaterialHandle one. A null material marks
    // the plain copy.
    Blit(source, destination, static_cast<const Material*>(nullptr), 0);
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         const Material* material, int pass) {
    RenderCommand& c = Add(CommandType::Blit);
    c.source = source;
    c.destination = destination;
    c.material = material;
    c.pass = pass;
}

void CommandBuffer::CopyTexture(const RenderTargetIdentifier& source,
                                const RenderTargetIdentifier& destination) {
    RenderCommand& c = Add(CommandType::CopyTexture);
    c.source = source;
    c.destination = destination;
}

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    RenderCommand& c = Add(CommandType::GetTemporaryRT);
    c.nameId = nameId;
    c.descriptor = descriptor;
    c.filter = filter;
}

void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBuffer, FilterMode filter,
                                   RenderTextureFormat format) {
    // Packed into a descriptor so that both overloads record the same command.
    GetTemporaryRT(nameId, RenderTextureDescriptor{width, height, depthBuffer, format, 1}, filter);
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
    Add(CommandType::ReleaseTemporaryRT).nameId = nameId;
}

void CommandBuffer::SetGlobalFloat(int nameId, float value) {
    RenderCommand& c = Add(CommandType::SetGlobalFloat);
    c.nameId = nameId;
    // A float travels in x of the shared vector field.
    c.value = Vector4{value, 0, 0, 0};
}

void CommandBuffer::SetGlobalVector(int nameId, const Vector4& value) {
    RenderCommand& c = Add(CommandType::SetGlobalVector);
    c.nameId = nameId;
    c.value = value;
}

void CommandBuffer::SetGlobalColor(int nameId, const Color& value) {
    // Colours have no command type of their own: r, g, b, a are recorded unchanged as x, y, z, w.
    SetGlobalVector(nameId, Vector4{value.r, value.g, value.b, value.a});
}

void CommandBuffer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture) {
    RenderCommand& c = Add(CommandType::SetGlobalTexture);
    c.nameId = nameId;
    // The texture is what gets read, so it goes in source; destination stays unset.
    c.source = texture;
}

void CommandBuffer::SetKeyword(int keywordId, bool enabled) {
    RenderCommand& c = Add(CommandType::SetKeyword);
    // Keyword ids share the field with property ids; the type tells them apart.
    c.nameId = keywordId;
    c.flag = enabled;
}

void CommandBuffer::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int pass) {
    RenderCommand& c = Add(CommandType::DrawMesh);
    c.mesh = &mesh;
    c.material = &material;
    // The matrix is copied, so the caller may reuse its own after this call, unlike the mesh and
    // material.
    c.matrix = matrix;
    c.pass = pass;
}

} // namespace engine
