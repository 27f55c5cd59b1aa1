#pragma once
// A pass's name for a render target: a property id for a temporary, or the camera target.
#include <string_view>

#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/Shader.h"

namespace engine {

struct RenderTargetHandle {
    // 0 means the camera target, the default.
    int id = 0;

    RenderTargetHandle() = default;
    explicit RenderTargetHandle(int propertyId) : id(propertyId) {}

    void Init(std::string_view shaderProperty) { id = Shader::PropertyToID(shaderProperty); }
    RenderTargetIdentifier Identifier() const {
        return id == 0 ? RenderTargetIdentifier::CameraTarget() : RenderTargetIdentifier(id);
    }
    bool IsCameraTarget() const { return id == 0; }

    static RenderTargetHandle CameraTarget() { return RenderTargetHandle(); }
    friend bool operator==(const RenderTargetHandle&, const RenderTargetHandle&) = default;
};

} // namespace engine
