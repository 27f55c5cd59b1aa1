/*
 * Works out the pixels an image covers in two steps: `ShapedRect` fits the texture's proportions,
 * then `FilledRect` cuts that result down by the fill amount.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect Image::ShapedRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect full = rt->GetWorldRect();
    const Texture* shown = texture.get();
    // Without a texture of real size there is no shape to keep; the zero checks also protect the
    // divisions below.
    if (!preserveAspect || !shown || shown->width() <= 0 || shown->height() <= 0 || full.width <= 0 ||
        full.height <= 0)
        return full;
    const float aspect = static_cast<float>(shown->width()) / static_cast<float>(shown->height());
    if (full.width / full.height > aspect) {
        // A square texture in a 200 by 100 rect becomes 100 wide and moves right by 50.
        const float width = full.height * aspect;
        return {full.x + (full.width - width) / 2, full.y, width, full.height};
    }
    const float height = full.width / aspect;
    return {full.x, full.y + (full.height - height) / 2, full.width, height};
}

Rect Image::FilledRect() const {
    Rect full = ShapedRect();
    if (type != Type::Filled || fillMethod == FillMethod::Radial360) return full;
    float amount = Mathf::Clamp01(fillAmount);
    bool fromFar = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        float width = full.width * amount;
        // A fill of 0.25 from the right of a 200 wide rect starts at x + 150.
        return {fromFar ? full.xMax() - width : full.x, full.y, width, full.height};
    }
    float height = full.height * amount;
    return {full.x, fromFar ? full.yMax() - height : full.y, full.width, height};
}

} // namespace engine
