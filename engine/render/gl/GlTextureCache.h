#pragma once
// GPU copies of textures and render targets. A Texture2D is uploaded on first use and again when
// its version changes; a RenderTexture becomes a framebuffer with a colour texture (or a depth
// texture for the Depth format) and a depth buffer when asked for. Entries hold their texture by
// Ref and are dropped once it is destroyed. Textures the game names (sprites, material textures
// set by name) are registered here too.
// Internal to the GL backend.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class RenderTexture;
class Texture;

class GlTextureCache {
public:
    struct Target {
        unsigned framebuffer = 0;
        // The colour texture, or the depth texture of a depth-only target.
        unsigned texture = 0;
        unsigned depthBuffer = 0;
        int width = 0;
        int height = 0;
        bool hasColor = true;
    };

    struct Image {
        unsigned texture = 0;
        int width = 1;
        int height = 1;
    };

    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture to sample; the white texture for null. `uploaded` tells whether pixels went up.
    Image ImageFor(const Texture* texture, bool& uploaded);
    // The framebuffer of a render texture, made (or remade after a change) on demand; null when
    // the framebuffer cannot be completed (logged once per texture).
    const Target* TargetFor(const RenderTexture& target);

    void SetNamed(int nameId, Texture* texture);
    // The texture registered under the name, or null.
    Texture* Named(int nameId) const;

    unsigned white() const { return whiteTexture; }
    // Half-float colour targets need an extension; without it they fall back to 8 bits.
    void SetHalfFloatTargets(bool available) { halfFloat = available; }

    // Drops the GPU copies of destroyed textures.
    void Prune();
    void Clear();

private:
    struct Entry {
        Ref<Texture> owner;
        std::uint32_t version = 0;
        int filter = -1;
        int wrap = -1;
        Image image;
        Target target;
        bool isTarget = false;
        bool failed = false;
    };

    void Upload(const Texture& texture, Entry& e);
    void MakeTarget(const RenderTexture& texture, Entry& e);
    void ApplySampling(const Texture& texture, Entry& e);
    static void Release(Entry& e);

    std::unordered_map<std::uint64_t, Entry> entries;
    std::unordered_map<int, Ref<Texture>> named;
    unsigned whiteTexture = 0;
    bool halfFloat = false;
};

} // namespace engine
