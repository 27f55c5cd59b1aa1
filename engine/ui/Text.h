#pragma once
// A string drawn in its rect. Its sizes come from TextMetrics: the real metrics of the glyph atlas
// the renderer draws with (installed headless too), or an estimate without one. Sizes are in
// canvas units, like the rect.
//
// With horizontalOverflow Wrap the text breaks into lines that fit the rect's width: between
// words, and inside a word (or a text without spaces, as Japanese or Chinese) that is wider than
// the rect, between characters. The renderer draws DisplayedText(), which holds those breaks; it
// is worked out again only when the text, the sizes or the rect change.
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GlyphAtlas;

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Overflow, Wrap };

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // With bestFit the text takes the largest size in [resizeTextMinSize, resizeTextMaxSize]
    // that fits its rect (the smallest when none does).
    bool bestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;

    Vector2 PreferredSize() const { return MeasureAt(fontSize); }
    // With wrapping, the size of the text wrapped at that font size.
    Vector2 MeasureAt(int size) const;
    // The size the text is drawn at: fontSize, or the best fit.
    int ResolvedFontSize() const;
    // The text as drawn: `text` itself, or with wrapping, with the line breaks that make it fit.
    std::string_view DisplayedText() const;
    // `value` broken into lines no wider than `width` at `size`.
    static void Wrap(std::string_view value, int size, float lineSpacing, float width, std::string& out);

private:
    // What the resolved size and the wrapped text were worked out from.
    struct Layout {
        std::string source;
        std::string wrapped;
        Vector2 room{-1, -1};
        const GlyphAtlas* measuredWith = nullptr;
        int fontSize = -1, minSize = -1, maxSize = -1, resolved = 0;
        float lineSpacing = -1;
        bool bestFit = false, wrap = false;
    };

    static Vector2 Measure(std::string_view value, int size, float spacing);
    int FindBestFit(Vector2 room) const;
    const Layout& Refresh() const;

    mutable Layout layout;
};

} // namespace engine
