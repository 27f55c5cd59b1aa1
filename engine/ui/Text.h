#pragma once
// A string drawn in its rect. Until a renderer installs real font metrics, sizes come from an
// estimate (an average advance per character and a fixed line height), enough for layout
// decisions and best fit headless. Sizes are in canvas units, like the rect.
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    // The width and height `text` needs at `fontSize`.
    using MeasureFunction = Vector2 (*)(std::string_view text, int fontSize, float lineSpacing);

    static constexpr float EstimatedAdvance = 0.55f;    // average character width per unit of size
    static constexpr float EstimatedLineHeight = 1.15f; // line height per unit of size

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // With bestFit the text takes the largest size in [resizeTextMinSize, resizeTextMaxSize]
    // that fits its rect (the smallest when none does).
    bool bestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Vector2 PreferredSize() const { return MeasureAt(fontSize); }
    Vector2 MeasureAt(int size) const;
    // The size the text is drawn at: fontSize, or the best fit.
    int ResolvedFontSize() const;

    // nullptr brings back the estimate.
    static void SetMeasureFunction(MeasureFunction function);
    static Vector2 EstimateSize(std::string_view text, int fontSize, float lineSpacing);

private:
    static inline MeasureFunction measure = nullptr;
};

} // namespace engine
