#pragma once
// Names a texture a command buffer reads or writes: the current camera's colour target, a
// temporary target acquired by property id, or a texture object. Resolved only when the command
// buffer runs, so a pass can record against targets the pipeline has not made yet.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

struct RenderTargetIdentifier {
    enum class Kind : std::uint8_t { None, CameraTarget, Temporary, Texture };

    Kind kind = Kind::None;
    int nameId = 0;
    Ref<engine::Texture> texture;

    RenderTargetIdentifier() = default;
    // A temporary target acquired under this property id (see CommandBuffer::GetTemporaryRT).
    explicit RenderTargetIdentifier(int temporaryNameId) : kind(Kind::Temporary), nameId(temporaryNameId) {}
    RenderTargetIdentifier(engine::Texture* target)
        : kind(target ? Kind::Texture : Kind::None), texture(target) {}
    RenderTargetIdentifier(RenderTexture* target)
        : RenderTargetIdentifier(static_cast<engine::Texture*>(target)) {}

    static RenderTargetIdentifier CameraTarget() {
        RenderTargetIdentifier id;
        id.kind = Kind::CameraTarget;
        return id;
    }

    bool IsCameraTarget() const { return kind == Kind::CameraTarget; }
    explicit operator bool() const { return kind != Kind::None; }

    friend bool operator==(const RenderTargetIdentifier& a, const RenderTargetIdentifier& b) {
        return a.kind == b.kind && a.nameId == b.nameId && a.texture == b.texture;
    }
};

} // namespace engine
