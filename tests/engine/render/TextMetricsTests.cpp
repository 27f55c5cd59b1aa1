/*
 * Tests how text is measured and which font size best fit picks, using the glyph atlases baked by
 * the build. ScopedTextFonts installs a set of fonts in TextMetrics for one scope and puts the
 * earlier set back afterwards, so cases do not affect each other. The last case loads atlases from
 * a temporary folder to see what happens when one is missing.
 */
#include <doctest/doctest.h>

#include <filesystem>
#include <string>

#include "../prefs/TempFolder.h"
#include "../ui/UiFixture.h"
#include "TextFontsFixture.h"
#include "engine/core/Log.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Text.h"

using namespace engine;
using testing::BuiltFonts;
using testing::ScopedTextFonts;

namespace fs = std::filesystem;

TEST_CASE("text measures with the installed UI atlas at every font size, and by estimate without one") {
    const GlyphAtlas* ui = BuiltFonts().ui.get();
    REQUIRE(ui);
    const std::string value = "Play \xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4\nOK"; // Play プレイ / OK
    {
        ScopedTextFonts installed(BuiltFonts());
        for (int size : {10, 20, 40, 80}) {
            CAPTURE(size);
            const Vector2 measured = TextMetrics::Measure(value, size, 1.5f);
            CHECK(measured == ui->Measure(value, static_cast<float>(size), 1.5f));
            // The width is that of the longer first line, scaled by the font size.
            CHECK(measured.x ==
                  doctest::Approx(ui->LineWidth("Play \xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4") * size));
            // Two lines at spacing 1.5 come to 3 line heights, so size 20 gives 60 times the atlas
            // line height.
            CHECK(measured.y == doctest::Approx(2 * ui->lineHeight() * 1.5f * size));
        }
    }
    // The block above has ended and restored its fonts, so this starts from the earlier state. An
    // empty set leaves no atlas to measure with.
    ScopedTextFonts none(TextFonts{});
    CHECK(TextMetrics::Measure(value, 20, 1) == TextMetrics::Estimate(value, 20, 1));
}

TEST_CASE_FIXTURE(testing::UiFixture, "best fit with the UI atlas takes the largest size whose text fits") {
    ScopedTextFonts installed(BuiltFonts());
    struct Case {
        const char* text;
        Text::HorizontalWrapMode wrap;
    };
    const Case cases[] = {
        {"Datenschutzerkl\xC3\xA4rung", Text::HorizontalWrapMode::Overflow},
        {"\xE3\x83\x97\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\x90\xE3\x82\xB7\xE3\x83\xBC", // プライバシー
         Text::HorizontalWrapMode::Overflow},
        {"Please read and accept our Privacy Policy", Text::HorizontalWrapMode::Wrap},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        Text* label = MakeRect("Label", MakeCanvas(), {0, 0}, {300, 120})->gameObject()->AddComponent<Text>();
        label->text = c.text;
        label->horizontalOverflow = c.wrap;
        label->bestFit = true;
        label->resizeTextMinSize = 8;
        label->resizeTextMaxSize = 200;
        const int size = label->ResolvedFontSize();
        auto fits = [&](int at) {
            const Vector2 need = label->MeasureAt(at);
            return need.x <= 300 && need.y <= 120;
        };
        // Strictly inside the allowed range, so the result comes from the fit and not from a
        // limit.
        CHECK(size > 8);
        CHECK(size < 200);
        CHECK(fits(size));
        // One size more must overflow; together with the check above, this proves that no larger
        // neighbour was missed.
        CHECK_FALSE(fits(size + 1));
    }
}

TEST_CASE("the fonts folder loads each atlas it holds, and a missing one is one error naming its file") {
    engine::prefs_test::TempFolder folder;
    // An atlas consists of two files. Copying just the ui pair leaves label as the missing one.
    for (const char* file : {"ui.glyphs", "ui.r8"})
        fs::copy_file(fs::path(STILT_FONTS_DIR) / file, folder.Path() / file);
    LogCapture log;
    const TextFonts fonts = TextFonts::Load(folder.Path());
    CHECK(fonts.ui);
    CHECK_FALSE(fonts.label);
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains(LogLevel::Error, "[GlyphAtlas] " + (folder.Path() / "label.glyphs").string()));
}
