/*
 * Edits an image stored as one row-major array, indexed by y * width + x. Setting or reading back
 * pixels changes only this array; the version does not move until Apply is called, so a group of
 * edits can be published once. ReadPixels fetches from the active render target through the
 * pipeline's backend, then copies in what fits.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Color32 Color32::From(const Color& c) {
    auto byte = [](float v) {
        // Clamping first keeps values such as 1.5 from wrapping in eight bits; 0.5 becomes 127.5
        // and rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Uses width() and height(), not w and h, because the base raises sizes below one: 0 by 5 holds 5
// pixels.
Texture2D::Texture2D(int w, int h)
    : Texture(w, h), pixels(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height())) {}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                  static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)] =
        Color32::From(color);
}

bool Texture2D::SetPixels32(std::span<const Color32> values) {
    if (values.size() != pixels.size()) {
        Log::Error("Texture2D", "'" + name + "': " + std::to_string(values.size()) + " pixels given for a " +
                                    std::to_string(width()) + "x" + std::to_string(height()) + " texture");
        return false;
    }
    std::copy(values.begin(), values.end(), pixels.begin());
    return true;
}

bool Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    RenderPipeline* pipeline = RenderPipeline::Current();
    if (!pipeline) {
        Log::Warning("Texture2D", "ReadPixels needs a render pipeline; '" + name + "' is unchanged");
        return false;
    }
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    if (w <= 0 || h <= 0) return false;
    std::vector<Color32> area(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The area goes into a separate buffer first, so a failed read leaves the pixels as they were.
    if (!pipeline->backend().ReadPixels(RenderTexture::active(), source, area)) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int tx = destX + x, ty = destY + y;
            // Clips to this texture: with destX = -2 the first two source columns are dropped.
            if (tx < 0 || ty < 0 || tx >= width() || ty >= height()) continue;
            pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width()) +
                   static_cast<std::size_t>(tx)] =
                area[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
        }
    return true;
}

} // namespace engine
