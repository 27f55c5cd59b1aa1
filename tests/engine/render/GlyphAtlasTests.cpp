/*
 * Covers loading a glyph atlas from a metrics file and its raw pixel file, looking up glyphs, and
 * measuring and laying out text. The tests write both files into a temporary folder, most of them
 * from one small set of metrics that is edited to provoke a particular case. Metrics give glyph
 * rectangles in pixels and offsets in em, so expected values follow from 8 pixels per em and a
 * bitmap of 16 x 8. Load answers a bad file with a null atlas and an error in the log, which is
 * why successful loads are checked before use.
 */
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/prefs/TempFolder.h"
#include "engine/render/GlyphAtlas.h"

using engine::GlyphAtlas;
using engine::LogCapture;
using engine::LogLevel;
using engine::Rect;
using engine::TextAnchor;
using engine::Vector2;
using engine::prefs_test::TempFolder;

namespace {

// A 16 x 8 atlas: 'A' at (0,0) 4x8, '?' at (4,0) 4x8, a space, and one kerning pair.
const char* const SmallMetrics = "stilt-glyph-atlas 1\n"
                                 "pixels small.r8 16 8\n"
                                 "em 8 2\n"
                                 "line 0.75 -0.25 1.25\n"
                                 "solid 12 4 4 4\n"
                                 "glyph 65 0 0 4 8 -0.25 1 0.5\n"
                                 "glyph 63 4 0 4 8 0 1 0.5\n"
                                 "glyph 32 0 0 0 0 0 0 0.25\n"
                                 "kern 65 65 -0.125\n";

// Writes the pixels and the metrics side by side, since the metrics name the pixel file without a
// folder. The byte count can be changed separately to make the two disagree.
struct AtlasFolder {
    TempFolder folder;
    std::filesystem::path Write(const std::string& metrics, std::size_t pixelBytes = 16 * 8) const {
        // The stream is a temporary: it is closed at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(folder.Path() / "small.r8", std::ios::binary) << std::string(pixelBytes, '\x7f');
        const auto path = folder.Path() / "small.glyphs";
        std::ofstream(path, std::ios::binary) << metrics;
        return path;
    }
};

// Swaps the first occurrence in a copy of the text. A missing pattern stops the test, since a case
// would otherwise run on unaltered metrics and prove nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    REQUIRE(at != std::string::npos);
    return text.replace(at, from.size(), to);
}

} // namespace

TEST_CASE_FIXTURE(AtlasFolder, "a glyph atlas maps each glyph to its quad in em and its place in the atlas") {
    auto atlas = GlyphAtlas::Load(Write(SmallMetrics));
    REQUIRE(atlas);
    CHECK(atlas->width() == 16);
    CHECK(atlas->height() == 8);
    CHECK(atlas->pixels().size() == 128);
    // 2 pixels of spread at 8 pixels per em.
    CHECK(atlas->spread() == doctest::Approx(0.25));
    CHECK(atlas->ascent() == doctest::Approx(0.75));
    CHECK(atlas->descent() == doctest::Approx(-0.25));
    CHECK(atlas->lineHeight() == doctest::Approx(1.25));
    // The centre of the solid rectangle: 12 + 4/2 = 14 across and 4 + 4/2 = 6 down. Its middle is
    // used rather than a corner.
    CHECK(atlas->solidUv().x == doctest::Approx(14.0 / 16));
    CHECK(atlas->solidUv().y == doctest::Approx(6.0 / 8));

    const GlyphAtlas::Glyph* a = atlas->Find('A');
    REQUIRE(a);
    CHECK(a->visible);
    // 'A' covers 4 x 8 pixels, which is 0.5 x 1 em. Starting 0.25 em left of the pen it ends at
    // 0.25, and with its top at 1 em its bottom lies on the baseline.
    CHECK(a->x0 == doctest::Approx(-0.25));
    CHECK(a->x1 == doctest::Approx(0.25));
    CHECK(a->y1 == doctest::Approx(1.0));
    CHECK(a->y0 == doctest::Approx(0.0));
    // v0 belongs to the bottom edge, which lies on the bitmap's last row.
    CHECK(a->u0 == doctest::Approx(0.0));
    CHECK(a->u1 == doctest::Approx(0.25));
    CHECK(a->v0 == doctest::Approx(1.0));
    CHECK(a->v1 == doctest::Approx(0.0));
    // An empty rectangle makes a glyph that only advances the pen.
    CHECK_FALSE(atlas->Find(' ')->visible);
    // Find reports a missing glyph as null; the fallback to '?' belongs to GlyphFor.
    CHECK(atlas->Find('B') == nullptr);
}

TEST_CASE_FIXTURE(AtlasFolder, "lookups fall back to '?', tabs draw as spaces and kerning narrows a line") {
    auto atlas = GlyphAtlas::Load(Write(SmallMetrics));
    REQUIRE(atlas);
    CHECK(atlas->GlyphFor(0x4E00).codePoint == '?');
    CHECK(atlas->GlyphFor('\t').codePoint == ' ');
    CHECK(atlas->Kerning('A', 'A') == doctest::Approx(-0.125));
    CHECK(atlas->Kerning('A', '?') == 0);
    struct Case {
        const char* text;
        float em;
    };
    // Widths are sums of advances and kerning: "AA" is 0.5 + 0.5 - 0.125 = 0.875, and "A A" is 0.5
    // + 0.25 + 0.5 = 1.25 because no pair with the space is listed. Measuring stops at the first
    // line break, so the longer second line doesn't count, and a carriage return adds nothing.
    const Case cases[] = {
        {"A", 0.5f},
        {"AA", 0.875f},
        {"A A", 1.25f},
        {"AA\nAAAA", 0.875f},
        {"\xE4\xB8\x80", 0.5f}, // not baked: the width of '?'
        {"A\r", 0.5f},
        {"", 0.0f},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(atlas->LineWidth(c.text) == doctest::Approx(c.em));
    }
}

TEST_CASE_FIXTURE(AtlasFolder, "row-delta pixels read back as the field they were made of") {
    // Column x of row y holds 30 y + x, wrapping past 255; stored as each row's change from the one above.
    std::string stored(16 * 8, '\0');
    // Row 0 is stored as it is and the other rows as a constant step of 30. The last pixel reads
    // back as 15 + 7 * 30 = 225.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            stored[static_cast<std::size_t>(y * 16 + x)] = static_cast<char>(y == 0 ? x : 30);
    const auto path = Write(Replace(SmallMetrics, "small.r8 16 8", "small.r8 16 8 row-delta"));
    // Write has just filled the pixel file with a constant byte, so the real data must replace it
    // afterwards and before Load.
    std::ofstream(folder.Path() / "small.r8", std::ios::binary) << stored;
    auto atlas = GlyphAtlas::Load(path);
    REQUIRE(atlas);
    const auto pixels = atlas->pixels();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            CAPTURE(y);
            CAPTURE(x);
            CHECK(pixels[static_cast<std::size_t>(y * 16 + x)] ==
                  static_cast<std::uint8_t>((30 * y + x) % 256));
        }
}

TEST_CASE_FIXTURE(AtlasFolder,
                  "a broken glyph atlas is refused with one error naming the file and the problem") {
    struct Case {
        std::string metrics;
        std::size_t pixelBytes;
        const char* says;
    };
    const std::string good = SmallMetrics;
    const Case cases[] = {
        {"", 128, "small.glyphs: is empty"},
        {Replace(good, "stilt-glyph-atlas 1", "stilt-glyph-atlas 2"), 128,
         "small.glyphs line 1: not a glyph atlas"},
        {good + "colour 1 2 3\n", 128, "small.glyphs line 10: unknown record 'colour'"},
        {Replace(good, "glyph 65 0 0 4 8", "glyph 65 14 0 4 8"), 128,
         "line 6: the rectangle reaches outside the atlas"},
        {Replace(good, "glyph 65 0 0 4 8 -0.25 1 0.5", "glyph 65 0 0 4 8 -0.25 1 nan"), 128,
         "line 6: left, top and advance must be numbers"},
        {Replace(good, "glyph 65 0 0 4 8 -0.25", "glyph 65 0 0 4 -0.25"), 128,
         "line 6: 'glyph' takes 8 values"},
        {Replace(good, "glyph 63", "glyph 65"), 128, "code point 65 has two glyphs"},
        {Replace(good, "small.r8", "../small.r8"), 128, "line 2: the pixels file must be a bare file name"},
        {Replace(good, "small.r8", "other.r8"), 128, "other.r8 cannot be read"},
        {Replace(good, "small.r8 16 8", "small.r8 16 8 png"), 128, "line 2: unknown pixel encoding 'png'"},
        {Replace(good, "small.r8 16 8", "small.r8 16 8 row-delta 1"), 128, "line 2: 'pixels' takes 3 values"},
        {good, 100, "hold 100 bytes, not the 128 of the atlas size"},
        {Replace(good, "line 0.75 -0.25 1.25\n", ""), 128,
         "lacks one of the records pixels, em, line and solid"},
        {Replace(good, "kern 65 65 -0.125", "kern 65 -0.125"), 128, "line 9: 'kern' takes 3 values"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.says);
        LogCapture log;
        CHECK(GlyphAtlas::Load(Write(c.metrics, c.pixelBytes)) == nullptr);
        // Exactly one error: loading must give up at the first problem instead of reporting its
        // consequences too.
        CHECK(log.Count(LogLevel::Error) == 1);
        CHECK(log.Contains(LogLevel::Error, "[GlyphAtlas] " + folder.Path().string()));
        CHECK(log.Contains(LogLevel::Error, c.says));
    }
}

TEST_CASE_FIXTURE(AtlasFolder,
                  "a laid-out block sits in its box by the alignment, kerned as it is measured") {
    auto atlas = GlyphAtlas::Load(Write(SmallMetrics));
    REQUIRE(atlas);
    // "AA" is 0.875 em wide (kerned), "A" 0.5; lines 1.25 em apart; ascent 0.75; 'A' starts 0.25 em left of
    // the pen.
    CHECK(atlas->Measure("AA\nA", 8, 1) == Vector2{7, 20});
    CHECK(atlas->Measure("AA\nA", 8, 2) == Vector2{7, 40});
    struct Case {
        TextAnchor alignment;
        float firstX, firstBaseline, secondLineX;
    };
    // y points up, and a line is 10 high with its baseline 6 below its top. UpperLeft: the pen
    // starts at 0, the quad at -2, the baseline at 40 - 6 = 34. MiddleCenter: the pen starts at
    // (40 - 7) / 2 = 16.5, and the block of 20 has its top at 30, so the baseline is 24. Lines are
    // aligned one by one: the single 'A' is 4 wide and starts at 18 - 2 = 16.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -2, 34, -2},
        {TextAnchor::MiddleCenter, 14.5f, 24, 16},
        {TextAnchor::LowerRight, 31, 14, 34},
    };
    for (const Case& c : cases) {
        CAPTURE(static_cast<int>(c.alignment));
        std::vector<GlyphAtlas::Quad> quads;
        GlyphAtlas::LayoutParams layout;
        layout.size = 8;
        layout.alignment = c.alignment;
        layout.box = Rect{0, 0, 40, 40};
        // The result counts quads; the line break produces none.
        REQUIRE(atlas->Layout("AA\nA", layout, quads) == 3);
        CHECK(quads[0].min == Vector2{c.firstX, c.firstBaseline});
        CHECK(quads[0].max == Vector2{c.firstX + 4, c.firstBaseline + 8});
        // The pair is kerned: the second 'A' starts 0.375 em after the first.
        CHECK(quads[1].min.x == doctest::Approx(c.firstX + 3));
        CHECK(quads[2].min == Vector2{c.secondLineX, c.firstBaseline - 10});
        // The quad's minimum is its bottom left corner, which maps to v = 1 because bitmap rows
        // run downwards.
        CHECK(quads[0].uvMin == Vector2{0, 1});
        CHECK(quads[0].uvMax == Vector2{0.25f, 0});
    }
}

TEST_CASE_FIXTURE(AtlasFolder, "a layout at twice the size is the same layout twice as large") {
    auto atlas = GlyphAtlas::Load(Write(SmallMetrics));
    REQUIRE(atlas);
    auto layoutAt = [&](float size) {
        std::vector<GlyphAtlas::Quad> quads;
        // The box keeps its default. A fixed box such as 40 x 40 would centre the text with an
        // offset that doesn't double with the size.
        GlyphAtlas::LayoutParams layout;
        layout.size = size;
        layout.alignment = TextAnchor::MiddleCenter;
        atlas->Layout("A?A\nAA", layout, quads);
        return quads;
    };
    const auto small = layoutAt(10), large = layoutAt(20);
    REQUIRE(small.size() == 5);
    REQUIRE(large.size() == small.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
        CAPTURE(i);
        // Holds only while positions aren't rounded to whole pixels; snapping would make the two
        // sizes drift apart.
        CHECK(large[i].min == small[i].min * 2);
        CHECK(large[i].max == small[i].max * 2);
    }
    CHECK(atlas->Measure("A?A\nAA", 20, 1) == atlas->Measure("A?A\nAA", 10, 1) * 2);
}
