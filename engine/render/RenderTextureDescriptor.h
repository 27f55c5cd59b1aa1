#pragma once
// Everything needed to make a render target: size, depth buffer and colour format.
#include <cstdint>

namespace engine {

enum class RenderTextureFormat : std::uint8_t { Default, ARGB32, ARGBHalf, R8, Depth };

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    // 0, 16 or 24; 0 means no depth buffer.
    int depthBufferBits = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    int msaaSamples = 1;

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

} // namespace engine
