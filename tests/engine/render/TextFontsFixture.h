#pragma once
// Text measured with given glyph atlases for one scope, and the atlases the build baked (loaded
// once for the whole run). The fonts measured with before come back at the end of the scope.
#include <utility>

#include "engine/render/TextFonts.h"
#include "engine/render/TextMetrics.h"

namespace testing {

inline const engine::TextFonts& BuiltFonts() {
    static const engine::TextFonts fonts = engine::TextFonts::Load(STILT_FONTS_DIR);
    return fonts;
}

class ScopedTextFonts {
public:
    explicit ScopedTextFonts(engine::TextFonts fonts) { engine::TextMetrics::SetFonts(std::move(fonts)); }
    ~ScopedTextFonts() { engine::TextMetrics::SetFonts(std::move(before)); }
    ScopedTextFonts(const ScopedTextFonts&) = delete;
    ScopedTextFonts& operator=(const ScopedTextFonts&) = delete;

private:
    engine::TextFonts before = engine::TextMetrics::fonts();
};

} // namespace testing
