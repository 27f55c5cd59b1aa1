#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetMeasureFunction(MeasureFunction function) {
    measure = function;
}

// Counts code points, not bytes, so UTF-8 translations are not measured as wider than they are.
Vector2 Text::EstimateSize(std::string_view value, int size, float spacing) {
    if (value.empty()) return {};
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : value) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        if ((c & 0xC0) != 0x80) longest = Mathf::Max(longest, ++current);
    }
    float em = static_cast<float>(size);
    return {longest * em * EstimatedAdvance, lines * em * EstimatedLineHeight * spacing};
}

Vector2 Text::MeasureAt(int size) const {
    return measure ? measure(text, size, lineSpacing) : EstimateSize(text, size, lineSpacing);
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
