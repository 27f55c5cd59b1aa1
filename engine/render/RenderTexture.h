#pragma once
// A texture a camera or a blit draws into: the target of preview cameras and the temporaries of
// post-processing passes. The pixels live in the backend; ReadPixels of a Texture2D fetches them.
#include "engine/core/Object.h"
#include "engine/render/RenderTextureDescriptor.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBufferBits = 0,
                  RenderTextureFormat format = RenderTextureFormat::Default);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);

    const RenderTextureDescriptor& descriptor() const { return desc; }
    int depth() const { return desc.depthBufferBits; }
    RenderTextureFormat format() const { return desc.colorFormat; }

    // The property id a temporary target was acquired under; 0 for a texture made by hand.
    int temporaryNameId() const { return temporaryId; }

    // The target that ReadPixels reads from; empty means the screen.
    static RenderTexture* active() { return activeTarget.get(); }
    static void SetActive(RenderTexture* target) { activeTarget = target; }

private:
    friend class TemporaryTargetPool;
    RenderTextureDescriptor desc;
    int temporaryId = 0;
    static inline Ref<RenderTexture> activeTarget;
};

} // namespace engine
