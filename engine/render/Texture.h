#pragma once
// Base of every image the renderer samples or draws into. Textures are engine objects, so a
// command buffer or a global shader value holds them by Ref and a destroyed texture reads as
// missing instead of dangling.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class FilterMode : std::uint8_t { Point, Bilinear, Trilinear };
enum class TextureWrapMode : std::uint8_t { Repeat, Clamp };

class Texture : public Object {
public:
    ~Texture() override = default;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return textureWidth; }
    int height() const { return textureHeight; }
    // Grows whenever the pixels or the size change, so a backend re-uploads only then.
    std::uint32_t version() const { return textureVersion; }

protected:
    Texture(int width, int height);
    void SetSize(int width, int height);
    void Touch() { ++textureVersion; }

private:
    int textureWidth;
    int textureHeight;
    std::uint32_t textureVersion = 1;
};

} // namespace engine
