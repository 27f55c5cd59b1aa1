/*
 * Checks the glyph atlases the build produced and the baker program that makes them. The first
 * test loads the built atlases and looks up the characters of the shipped tables. The other two
 * run the baker as a separate process on files in a temporary folder and judge it by exit code,
 * output and the atlas it leaves. Characters are compared as sets of code points, so order and
 * repetition in the sources do not matter.
 */
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/RunProcess.h"
#include "engine/core/Utf8.h"
#include "engine/prefs/TempFolder.h"
#include "engine/render/GlyphAtlas.h"

using engine::GlyphAtlas;
using engine::Utf8;
using engine::prefs_test::TempFolder;
using testing::RunProcess;
namespace fs = std::filesystem;

namespace {

// Utf8::Next moves pos past the character it reads, which is why the loop has no step of its own.
std::set<std::uint32_t> CodePoints(std::string_view text) {
    std::set<std::uint32_t> points;
    for (std::size_t pos = 0; pos < text.size();)
        points.insert(Utf8::Next(text, pos));
    return points;
}

std::set<std::uint32_t> Baked(const GlyphAtlas& atlas) {
    std::set<std::uint32_t> points;
    for (const GlyphAtlas::Glyph& glyph : atlas.glyphs())
        points.insert(glyph.codePoint);
    return points;
}

// Runs from the space to the tilde, 95 characters; the control character 0x7F is left out.
std::set<std::uint32_t> PrintableAscii() {
    std::set<std::uint32_t> points;
    for (std::uint32_t c = 0x20; c <= 0x7E; ++c)
        points.insert(c);
    return points;
}

// Binary mode keeps the bytes as they are for the UTF-8 decoding. A file that cannot be opened
// reads as an empty string, not as an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_CASE("the built atlases draw every character of the shipped tables") {
    std::set<std::uint32_t> needed = PrintableAscii();
    // Whole files count, header row and key column included. Tabs and line breaks lie below 0x20
    // and need no glyph.
    for (const auto& entry : fs::directory_iterator(fs::path(STILT_CONTENT_DIR) / "Localization"))
        if (entry.path().extension() == ".tsv")
            for (std::uint32_t c : CodePoints(ReadFile(entry.path())))
                if (c >= 0x20) needed.insert(c);
    for (const char* name : {"ui", "label"}) {
        CAPTURE(name);
        auto atlas = GlyphAtlas::Load(fs::path(STILT_FONTS_DIR) / (std::string(name) + ".glyphs"));
        REQUIRE(atlas);
        CHECK(atlas->ascent() > 0);
        CHECK(atlas->descent() < 0);
        for (std::uint32_t c : needed) {
            CAPTURE(c);
            const GlyphAtlas::Glyph* glyph = atlas->Find(c);
            REQUIRE(glyph);
            CHECK(glyph->advance > 0);
            // The space is the one character that moves the pen without drawing anything, so it
            // must have an advance and yet not be visible.
            CHECK(glyph->visible == (c != ' '));
        }
        // The distance field is inside (past the edge value) somewhere in a visible glyph and at the solid
        // block.
        const GlyphAtlas::Glyph* glyph = atlas->Find(0x30D7); // プ
        REQUIRE(glyph);
        const auto pixels = atlas->pixels();
        // Turns texture coordinates into an index, row first: in an atlas 512 wide and 256 high, u
        // 0.5 and v 0.25 give row 64 and column 256, so 64 x 512 + 256 = 33024. Both must stay
        // below 1, or the index leaves its row or the image.
        auto at = [&](float u, float v) {
            return pixels[static_cast<std::size_t>(v * atlas->height()) *
                              static_cast<std::size_t>(atlas->width()) +
                          static_cast<std::size_t>(u * atlas->width())];
        };
        int inside = 0;
        for (float u = glyph->u0; u < glyph->u1; u += 1.0f / atlas->width())
            for (float v = glyph->v1; v < glyph->v0; v += 1.0f / atlas->height())
                inside += at(u, v) > 128;
        CHECK(inside > 20);
        CHECK(at(atlas->solidUv().x, atlas->solidUv().y) == 255);
    }
}

TEST_CASE("the baker takes exactly the tables' characters, the code's string literals, the data's characters "
          "and printable ASCII") {
    TempFolder folder;
    const fs::path tables = folder.Path() / "tables", code = folder.Path() / "code",
                   data = folder.Path() / "data";
    // An ofstream does not create folders, so they must exist before the files are written. Each
    // stream below is a temporary that closes at the end of its statement, so the files are
    // complete when the baker starts.
    fs::create_directories(tables);
    fs::create_directories(code / "nested");
    fs::create_directories(data / "levels");
    std::ofstream(data / "levels" / "level01.json") << R"({"labelSequence": ["x1", "€5"]})";
    std::ofstream(data / "notes.md") << "Ф not data";
    std::ofstream(tables / "ui.tsv") << "Key\tGerman\tJapanese\nHello\tGrüße\tこんにちは\n";
    // The last two bytes are not valid UTF-8. The baker reports the line and leaves all of it out,
    // which is why Å is not expected below, but it still finishes with exit code 0.
    std::ofstream(tables / "broken.tsv") << "Key\tEnglish\nBad\tÅ\xC0\x80\n";
    std::ofstream(tables / "notes.txt") << "Ж not a table";
    std::ofstream(code / "nested" / "Panel.cpp") << "// 注 a comment is not drawn\n"
                                                    "/* 塊 nor is a block comment */\n"
                                                    "const char* a = \"Ω\";\n"
                                                    "const char* b = R\"x(Ж \"quoted\" )x\";\n"
                                                    "const char* c = \"\\u00E9 \\\" \\x41\";\n"
                                                    "char d = '\"'; int e = 1'000; const char* f = \"ñ\";\n";
    std::ofstream(code / "Skipped.txt") << "\"Я\"";

    // The baker adds ".glyphs" to this stem itself and has to make the "out" folder, which the
    // test does not create.
    const fs::path stem = folder.Path() / "out" / "test";
    auto result = RunProcess(STILT_FONT_BAKE_EXE,
                             {stem.string(), "--font", STILT_FONT_DEJAVU, "--font", STILT_FONT_DROID,
                              "--tables", tables.string(), "--code", code.string(), "--data", data.string()});
    CHECK(result.exitCode == 0);
    CHECK(result.err.find("broken.tsv line 2: not valid UTF-8") != std::string::npos);
    CHECK(result.out.find("test.glyphs") != std::string::npos);

    auto atlas = GlyphAtlas::Load(fs::path(stem.string() + ".glyphs"));
    REQUIRE(atlas);
    std::set<std::uint32_t> expected = PrintableAscii();
    for (std::uint32_t c : CodePoints("üßこんにちはΩЖéñ€"))
        expected.insert(c);
    // Equality works both ways: a character picked up from a comment or from Skipped.txt fails the
    // test just as a missing one does.
    CHECK(Baked(*atlas) == expected);
}

TEST_CASE("the baker fails in one line when a font cannot be used") {
    TempFolder folder;
    std::ofstream(folder.Path() / "not-a-font.ttf") << "plain text";
    struct Case {
        std::string font;
        std::string says;
    };
    const Case cases[] = {
        {(folder.Path() / "missing.ttf").string(), "missing.ttf: cannot be read"},
        {(folder.Path() / "not-a-font.ttf").string(), "not-a-font.ttf: not a TrueType font"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.says);
        auto result = RunProcess(STILT_FONT_BAKE_EXE, {(folder.Path() / "out").string(), "--font", c.font});
        CHECK(result.exitCode == 1);
        CHECK(result.err.find(c.says) != std::string::npos);
        // Exactly one line break means the message is the whole error output, and the next check
        // makes sure that no atlas is left behind by the failed run.
        CHECK(std::count(result.err.begin(), result.err.end(), '\n') == 1);
        CHECK_FALSE(fs::exists(folder.Path() / "out.glyphs"));
    }
}
