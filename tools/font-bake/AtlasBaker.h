#pragma once
// Renders the signed distance field of every requested character from a stack of TrueType fonts
// (the first font that has a glyph draws it) and packs them into one alpha atlas. Every font is
// scaled to the same em, and the first font's ascent, descent and line gap set the lines, so
// scripts from different fonts share one baseline.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

namespace fontbake {

struct BakeSettings {
    int pixelsPerEm = 40;
    // How far, in atlas pixels, the distance field reaches beyond an outline.
    int spreadPixels = 5;
    int atlasWidth = 1024;
};

struct BakedGlyph {
    std::uint32_t codePoint = 0;
    int x = 0, y = 0, w = 0, h = 0;
    float left = 0, top = 0, advance = 0;
};

struct BakedKerning {
    std::uint32_t left = 0, right = 0;
    float em = 0;
};

struct BakedAtlas {
    BakeSettings settings;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    float ascent = 0, descent = 0, lineHeight = 0;
    int solidX = 0, solidY = 0, solidSize = 0;
    std::vector<BakedGlyph> glyphs;
    std::vector<BakedKerning> kerning;
    // Requested characters no font has.
    std::vector<std::uint32_t> missing;
};

class AtlasBaker {
public:
    AtlasBaker();
    ~AtlasBaker();

    // Appends a font to the stack; false with the reason when it cannot be read or parsed.
    bool AddFont(const std::filesystem::path& path, std::string& error);
    bool Bake(const std::set<std::uint32_t>& codePoints, const BakeSettings& settings, BakedAtlas& out,
              std::string& error) const;

private:
    struct Font {
        std::vector<unsigned char> data;
        stbtt_fontinfo info{};
    };
    struct Rendered;

    // The font and glyph index that draw the character, or nullptr.
    const Font* FontFor(std::uint32_t codePoint, int& glyphIndex) const;
    bool Pack(std::vector<Rendered>& rendered, BakedAtlas& out, std::string& error) const;
    void AddKerning(const std::vector<Rendered>& rendered, BakedAtlas& out) const;

    std::vector<std::unique_ptr<Font>> fonts;
};

} // namespace fontbake
