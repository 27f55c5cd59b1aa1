#pragma once
// How much room a string needs, for layout and best fit. With a font installed (the renderer that
// draws text installs the one it draws with) the answer is that font's real metrics; without one,
// an estimate (an average advance per character and a fixed line height), enough for layout
// decisions headless. Sizes are in the caller's units per unit of font size.
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class FontAtlas;

class TextMetrics {
public:
    static constexpr float EstimatedAdvance = 0.55f;    // average character width per unit of size
    static constexpr float EstimatedLineHeight = 1.15f; // line height per unit of size

    // The width and height `text` needs at `fontSize`.
    static Vector2 Measure(std::string_view text, int fontSize, float lineSpacing);
    static Vector2 Estimate(std::string_view text, int fontSize, float lineSpacing);

    // The font to measure with; nullptr brings back the estimate. It must outlive its installation.
    static void SetFont(const FontAtlas* font) { installedFont = font; }
    static const FontAtlas* font() { return installedFont; }

private:
    static inline const FontAtlas* installedFont = nullptr;
};

} // namespace engine
