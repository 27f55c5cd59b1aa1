#pragma once
// A picture the UI draws: either a sprite the backend knows by name (the designer's pictures) or
// a part of a texture made at run time (pictures rendered in the game), with the point it turns
// and scales about. A sprite of a texture keeps that texture alive; images hold it weakly.
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string spriteName) : spriteName(std::move(spriteName)) {}

    // `area` in pixels of the texture; `pivot` as a fraction of the area (0.5, 0.5 is its centre).
    static Sprite Create(std::shared_ptr<Texture> texture, const Rect& area, const Vector2& pivot);

    const std::string& name() const { return spriteName; }
    Texture* texture() const { return sharedTexture.get(); }
    const Rect& rect() const { return area; }
    const Vector2& pivot() const { return pivotPoint; }
    bool empty() const { return spriteName.empty() && !sharedTexture; }

private:
    std::string spriteName;
    std::shared_ptr<Texture> sharedTexture;
    Rect area;
    Vector2 pivotPoint{0.5f, 0.5f};
};

} // namespace engine
