#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect Image::FilledRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect full = rt->GetWorldRect();
    if (type != Type::Filled || fillMethod == FillMethod::Radial360) return full;
    float amount = Mathf::Clamp01(fillAmount);
    bool fromFar = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        float width = full.width * amount;
        return {fromFar ? full.xMax() - width : full.x, full.y, width, full.height};
    }
    float height = full.height * amount;
    return {full.x, fromFar ? full.yMax() - height : full.y, full.width, height};
}

} // namespace engine
