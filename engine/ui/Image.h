#pragma once
// A sprite (by name) tinted by the graphic's colour. Filled images show only fillAmount of their
// rect (progress bars): horizontal fills grow from the left (fillOrigin 0) or the right (1),
// vertical ones from the bottom (0) or the top (1); radial fills are left to the renderer.
// A texture made at run time (a shape drawn in code) can be given directly and wins over the name.
// With preserveAspect, a texture keeps its shape: it is fitted inside the rect and centred.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Ref<Texture> texture;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;

    // Shows the sprite: by its name, or by its texture when it has one.
    void SetSprite(const Sprite& shown) {
        sprite = shown.name();
        texture = shown.texture();
    }

    // The screen rect the picture takes: the whole rect, or with preserveAspect the largest part
    // of the texture's shape centred in it.
    Rect ShapedRect() const;
    // The part of the screen rect that shows: all of it unless a horizontal or vertical fill cuts
    // it (fillAmount is clamped to [0, 1]); within ShapedRect.
    Rect FilledRect() const;
};

} // namespace engine
