#pragma once
// A string drawn in its rect. Its sizes come from TextMetrics: the real metrics of the font the
// renderer draws with, or an estimate headless. Sizes are in canvas units, like the rect.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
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
};

} // namespace engine
