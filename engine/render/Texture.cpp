/*
 * Keeps both sides at least one pixel; SetSize also raises the version, even for an unchanged
 * size.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height)
    : textureWidth(width < 1 ? 1 : width), textureHeight(height < 1 ? 1 : height) {}

void Texture::SetSize(int width, int height) {
    textureWidth = width < 1 ? 1 : width;
    textureHeight = height < 1 ? 1 : height;
    Touch();
}

} // namespace engine
