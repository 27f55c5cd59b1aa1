/*
 * Makes a sprite from part of a texture, sharing its ownership and leaving the name empty.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite Sprite::Create(std::shared_ptr<Texture> texture, const Rect& area, const Vector2& pivot) {
    Sprite sprite;
    sprite.sharedTexture = std::move(texture);
    sprite.area = area;
    sprite.pivotPoint = pivot;
    return sprite;
}

} // namespace engine
