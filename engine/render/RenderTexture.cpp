/*
 * Builds render textures from a size or a descriptor; the size constructor delegates to the
 * descriptor one.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// Raises fields below their minimum and leaves the rest alone: 0 x -4 with -1 depth bits becomes 1
// x 1 with 0.
RenderTextureDescriptor Sanitized(RenderTextureDescriptor d) {
    if (d.width < 1) d.width = 1;
    if (d.height < 1) d.height = 1;
    if (d.depthBufferBits < 0) d.depthBufferBits = 0;
    if (d.msaaSamples < 1) d.msaaSamples = 1;
    return d;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits, format, 1}) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture(descriptor.width, descriptor.height), desc(Sanitized(descriptor)) {}

} // namespace engine
