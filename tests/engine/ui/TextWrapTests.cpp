/*
 * Checks the wrapping of UI text, first through the static Text::Wrap and then through a label in
 * a canvas. The table test compares wrapped strings for given widths; the label test changes mode,
 * text, rect and best fit on one component and reads the result back after each change. Both rely
 * on the estimated advance and line height, so a width in characters maps directly to canvas
 * units.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Text.h"

using namespace engine;
using testing::UiFixture;

namespace {

// One canvas unit per character at size 10 (the estimate's advance is 0.55 em): widths below are
// in characters times 5.5.
constexpr int Size = 10;
// 10 * 0.55 gives 5.5 units, so a width of 7 characters is 38.5.
constexpr float Char = Size * Text::EstimatedAdvance;

std::string Wrapped(std::string_view value, float widthInChars) {
    std::string out;
    // The extra 0.01 keeps a line that fits exactly, such as "three" at 5 characters, from being
    // broken by float rounding.
    Text::Wrap(value, Size, 1, widthInChars * Char + 0.01f, out);
    return out;
}

} // namespace

TEST_CASE("wrapping breaks between words, and inside words that fit no line") {
    struct Case {
        const char* text;
        float width;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"short", 10, "short"},
        {"one two three", 7, "one two\nthree"},
        {"one two three", 5, "one\ntwo\nthree"},
        {"one two three", 3, "one\ntwo\nthr\nee"},
        {"kept\nbreaks stay", 20, "kept\nbreaks stay"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"hi abcdefghij", 4, "hi\nabcd\nefgh\nij"},
        // Without spaces (Japanese, Chinese) the cut falls between characters, never inside one.
        {"\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", 2, "\xE3\x81\x82\xE3\x81\x84\n\xE3\x81\x86"},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.text));
        CHECK(Wrapped(c.text, c.width) == std::string(c.expected));
    }
}

TEST_CASE_FIXTURE(UiFixture, "a wrapping label draws and measures the wrapped text inside its rect") {
    auto* canvas = MakeCanvas();
    auto* text =
        MakeRect("Label", canvas, {0, 0}, {7 * Char + 0.01f, 100})->gameObject()->AddComponent<Text>();
    text->fontSize = Size;
    text->text = "one two three";
    CHECK(text->DisplayedText() == "one two three");
    // Unwrapped, the 13 characters measure 71.5 units against a rect of about 38.5, so the
    // preferred width may exceed the rect.
    CHECK(text->PreferredSize().x > 7 * Char);

    text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    CHECK(text->DisplayedText() == "one two\nthree");
    CHECK(text->PreferredSize().x <= 7 * Char + 0.01f);
    CHECK(text->PreferredSize().y == doctest::Approx(2 * Size * Text::EstimatedLineHeight));

    // A new text or a wider rect is wrapped again.
    text->text = "four five six";
    // "four five" needs 9 characters and "five six" needs 8, both over 7, so each word gets its
    // own line.
    CHECK(text->DisplayedText() == "four\nfive\nsix");
    text->rectTransform()->SetSizeDelta({100 * Char, 100});
    CHECK(text->DisplayedText() == "four five six");

    SUBCASE("best fit takes the largest size whose wrapped text fits the rect") {
        text->rectTransform()->SetSizeDelta({7 * Char + 0.01f, 2 * Size * Text::EstimatedLineHeight + 0.01f});
        text->text = "one two three";
        text->bestFit = true;
        text->resizeTextMinSize = 5;
        text->resizeTextMaxSize = 40;
        // At size 11 "one two" would need 42.35 units, over the 38.51 available; three lines of 11
        // would then exceed the height of two lines of 10.
        CHECK(text->ResolvedFontSize() == Size);
        CHECK(text->DisplayedText() == "one two\nthree");
    }
}
