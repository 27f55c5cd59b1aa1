#pragma once
// An image held on the CPU as 8-bit RGBA, uploaded by the backend when its version changes.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend bool operator==(const Color32&, const Color32&) = default;
};

class Texture2D : public Texture {
public:
    // Starts transparent black.
    Texture2D(int width, int height);

    // (0, 0) is the bottom-left pixel; out-of-range reads are transparent, writes ignored.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel(int x, int y, const Color& color);
    std::span<const Color32> GetPixels32() const { return pixels; }
    // Refuses (and logs) a buffer whose size is not width x height.
    bool SetPixels32(std::span<const Color32> values);
    // Publishes the edits to the backend.
    void Apply() { Touch(); }

    // Copies `source` (pixels) of the active render target to (destX, destY) of this texture,
    // through the current pipeline's backend. False when there is nothing to read from.
    bool ReadPixels(const Rect& source, int destX, int destY);

private:
    std::vector<Color32> pixels;
};

} // namespace engine
