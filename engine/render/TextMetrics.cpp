#include "engine/render/TextMetrics.h"

#include "engine/math/Mathf.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

Vector2 TextMetrics::Measure(std::string_view text, int fontSize, float lineSpacing) {
    if (const GlyphAtlas* ui = font()) return ui->Measure(text, static_cast<float>(fontSize), lineSpacing);
    return Estimate(text, fontSize, lineSpacing);
}

// Counts code points, not bytes, so UTF-8 translations are not measured as wider than they are.
Vector2 TextMetrics::Estimate(std::string_view text, int fontSize, float lineSpacing) {
    if (text.empty()) return {};
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        if ((c & 0xC0) != 0x80) longest = Mathf::Max(longest, ++current);
    }
    float em = static_cast<float>(fontSize);
    return {longest * em * EstimatedAdvance, lines * em * EstimatedLineHeight * lineSpacing};
}

} // namespace engine
