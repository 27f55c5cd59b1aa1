#include "engine/ui/Text.h"

#include "engine/math/Mathf.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Text::MeasureAt(int size) const {
    return TextMetrics::Measure(text, size, lineSpacing);
}

int Text::ResolvedFontSize() const {
    if (!bestFit) return fontSize;
    RectTransform* rt = rectTransform();
    int low = resizeTextMinSize, high = Mathf::Max(resizeTextMinSize, resizeTextMaxSize);
    if (!rt) return low;
    Vector2 room = rt->rect().size();
    auto fits = [&](int size) {
        Vector2 need = MeasureAt(size);
        return need.x <= room.x && need.y <= room.y;
    };
    if (!fits(low)) return low;
    // Text grows with its size, so the largest size that fits is found by bisection.
    while (low < high) {
        int mid = low + (high - low + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

} // namespace engine
