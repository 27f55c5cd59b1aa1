#pragma once
// The two glyph atlases the game draws text with, baked at build time into one folder by
// tools/font-bake: "ui" for the screens, "label" (bold) for world labels. Either may be missing
// (null): text of that kind is then measured with the estimate and not drawn.
#include <filesystem>
#include <memory>

namespace engine {

class GlyphAtlas;

struct TextFonts {
    std::shared_ptr<const GlyphAtlas> ui;
    std::shared_ptr<const GlyphAtlas> label;

    // <folder>/ui.glyphs and <folder>/label.glyphs with their pixels; a missing or broken one is
    // left null after one logged error naming its file and the problem.
    static TextFonts Load(const std::filesystem::path& folder);
};

} // namespace engine
