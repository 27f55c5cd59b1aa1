#pragma once
// How much room a string needs, for layout, best fit and the bounds of world labels. With fonts
// installed (the game installs the atlases it draws with at start, headless too, and the GL
// renderer installs its own while it lives) the answer is that atlas's real metrics, so what is
// measured is what is drawn; without one, an estimate (an average advance per character and a
// fixed line height). Sizes are in the caller's units per unit of font size.
#include <string_view>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/render/TextFonts.h"

namespace engine {

class TextMetrics {
public:
    static constexpr float EstimatedAdvance = 0.55f;    // average character width per unit of size
    static constexpr float EstimatedLineHeight = 1.15f; // line height per unit of size

    // The width and height `text` needs at `fontSize` in the UI font.
    static Vector2 Measure(std::string_view text, int fontSize, float lineSpacing);
    static Vector2 Estimate(std::string_view text, int fontSize, float lineSpacing);

    // The fonts to measure with; empty ones bring back the estimate. Installing shares ownership,
    // so an atlas lives as long as it is installed.
    static void SetFonts(TextFonts fonts) { installed = std::move(fonts); }
    static const TextFonts& fonts() { return installed; }
    // The UI font, or nullptr.
    static const GlyphAtlas* font() { return installed.ui.get(); }
    // The world-label font, or nullptr.
    static const GlyphAtlas* labelFont() { return installed.label.get(); }

private:
    static inline TextFonts installed;
};

} // namespace engine
