#pragma once
// The render targets command buffers acquire by property id. Released targets stay pooled and
// are handed out again for the same descriptor and filter, so a post-processing chain reuses the
// same few textures every frame; targets unused for a while are dropped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTextureDescriptor.h"
#include "engine/render/Texture.h"

namespace engine {

class TemporaryTargetPool {
public:
    // Frames a released target waits to be reused before it is dropped.
    static constexpr std::int64_t KeepFrames = 120;

    // Acquiring an id already held releases its old target first.
    RenderTexture* Acquire(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter,
                           std::int64_t frame);
    // False when the id held nothing.
    bool Release(int nameId, std::int64_t frame);
    RenderTexture* Find(int nameId) const;

    int heldCount() const;
    int pooledCount() const { return static_cast<int>(entries.size()) - heldCount(); }
    // Writes the held ids to `out` (cleared first), then releases them all.
    void ReleaseAll(std::vector<int>& out, std::int64_t frame);
    // Drops released targets unused since `frame - KeepFrames`.
    void Trim(std::int64_t frame);
    void Clear() { entries.clear(); }

private:
    struct Entry {
        std::unique_ptr<RenderTexture> texture;
        FilterMode filter;
        int nameId; // 0: free
        std::int64_t lastUsed;
    };
    std::vector<Entry> entries;
};

} // namespace engine
