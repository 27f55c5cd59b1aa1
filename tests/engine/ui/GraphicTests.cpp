/*
 * Checks how UI graphics are shaped, sized, faded and listed for drawing. Each test builds a small
 * tree of canvases, rects and images with the fixture's Make helpers, changes plain fields and
 * reads a computed result straight back, such as EffectiveAlpha, FilledRect, ResolvedFontSize or
 * CollectGraphics. The text test measures with the built-in estimate, then with real fonts
 * installed for one block. The last test compares what a canvas collects with the separate list of
 * active graphics.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../render/TextFontsFixture.h"
#include "UiFixture.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using testing::UiFixture;

TEST_CASE_FIXTURE(UiFixture,
                  "canvas groups multiply their alpha down the tree until one ignores its parents") {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeRect("Outer", canvas, {0, 0}, {100, 100});
    RectTransform* inner = MakeRect("Inner", outer, {0, 0}, {100, 100});
    Image* image = MakeImage("Image", inner, {0, 0}, {10, 10});
    image->color = Color{1, 1, 1, 0.5f};
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.4f;

    // The image's own alpha is multiplied by both groups above it: 0.5 * 0.4 * 0.5 = 0.1.
    CHECK(image->EffectiveAlpha() == doctest::Approx(0.1f));
    // This cuts off the outer group but keeps the inner one: 0.5 * 0.4 = 0.2.
    innerGroup->ignoreParentGroups = true;
    CHECK(image->EffectiveAlpha() == doctest::Approx(0.2f));
    // A disabled group drops out whole, its ignoreParentGroups flag included, so the outer group
    // counts again: 0.5 * 0.5 = 0.25.
    innerGroup->SetEnabled(false);
    CHECK(image->EffectiveAlpha() == doctest::Approx(0.25f));
}

TEST_CASE_FIXTURE(UiFixture, "a filled image shows the part of its rect its fill amount covers") {
    struct Case {
        Image::Type type;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect shown;
    };
    // Simple images ignore the amount. Origin 0 keeps the left or bottom part, origin 1 the right
    // or top: a quarter of 200 is 50, so origin 1 starts at 100 + 200 - 50 = 250. Amounts are
    // clamped to 0..1, so 1.5 shows everything and -1 leaves a width of 0. The radial fill keeps
    // the whole rect even at 0.5.
    const std::vector<Case> cases = {
        {Image::Type::Simple, Image::FillMethod::Horizontal, 0, 0.25f, {100, 100, 200, 100}},
        {Image::Type::Filled, Image::FillMethod::Horizontal, 0, 0.25f, {100, 100, 50, 100}},
        {Image::Type::Filled, Image::FillMethod::Horizontal, 1, 0.25f, {250, 100, 50, 100}},
        {Image::Type::Filled, Image::FillMethod::Vertical, 0, 0.5f, {100, 100, 200, 50}},
        {Image::Type::Filled, Image::FillMethod::Vertical, 1, 0.5f, {100, 150, 200, 50}},
        {Image::Type::Filled, Image::FillMethod::Horizontal, 0, 1.5f, {100, 100, 200, 100}},
        {Image::Type::Filled, Image::FillMethod::Horizontal, 0, -1, {100, 100, 0, 100}},
        {Image::Type::Filled, Image::FillMethod::Radial360, 0, 0.5f, {100, 100, 200, 100}},
    };
    Image* bar = MakeImage("Bar", MakeCanvas(), {100, 100}, {200, 100});
    for (const Case& c : cases) {
        CAPTURE(c.amount);
        CAPTURE(c.origin);
        // One image serves all the cases, so each field a case depends on is set again here.
        bar->type = c.type;
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillAmount = c.amount;
        CHECK(bar->FilledRect() == c.shown);
    }
}

TEST_CASE_FIXTURE(UiFixture, "an image that keeps its aspect fits its texture's shape, centred in its rect") {
    struct Case {
        int textureWidth, textureHeight;
        bool preserve;
        Rect shown;
    };
    // The rect is 200 x 100 at (100, 100).
    const std::vector<Case> cases = {
        {300, 100, true, {100, 116.666672f, 200, 66.666664f}}, // wider: bands above and below
        {100, 100, true, {150, 100, 100, 100}},                // narrower: bands at the sides
        {400, 200, true, {100, 100, 200, 100}},                // the same shape fills it
        {300, 100, false, {100, 100, 200, 100}},               // stretched when not asked
    };
    Image* picture = MakeImage("Picture", MakeCanvas(), {100, 100}, {200, 100});
    CHECK(picture->ShapedRect() == Rect{100, 100, 200, 100}); // no texture: nothing to keep
    for (const Case& c : cases) {
        CAPTURE(c.textureWidth);
        CAPTURE(c.preserve);
        // The image gets only a raw pointer, so the texture must stay alive in this scope until
        // both rects have been read.
        auto texture = std::make_shared<RenderTexture>(c.textureWidth, c.textureHeight);
        picture->texture = texture.get();
        picture->preserveAspect = c.preserve;
        const Rect shaped = picture->ShapedRect();
        CHECK(shaped.x == doctest::Approx(c.shown.x));
        CHECK(shaped.y == doctest::Approx(c.shown.y));
        CHECK(shaped.width == doctest::Approx(c.shown.width));
        CHECK(shaped.height == doctest::Approx(c.shown.height));
        // The fill works on the shaped rect, not on the full 200 x 100 one.
        CHECK(picture->FilledRect() == shaped);
    }
}

TEST_CASE_FIXTURE(UiFixture,
                  "text is measured by code points and best fit picks the largest size that fits") {
    // Empty text has no size at all, not the height of one line.
    CHECK(TextMetrics::Estimate("", 20, 1) == Vector2{});
    Vector2 ascii = TextMetrics::Estimate("abcd", 20, 1);
    CHECK(ascii.x == doctest::Approx(4 * 20 * TextMetrics::EstimatedAdvance));
    CHECK(ascii.y == doctest::Approx(20 * TextMetrics::EstimatedLineHeight));
    // Six bytes but four code points, so the width must equal that of "abcd".
    CHECK(TextMetrics::Estimate("\xC3\xA9t\xC3\xA9!", 20, 1).x == doctest::Approx(ascii.x)); // "été!"
    // The longest line sets the width, and the trailing newline opens a third, empty line that
    // still adds height.
    Vector2 lines = TextMetrics::Estimate("ab\nabcdef\n", 10, 2);
    CHECK(lines.x == doctest::Approx(6 * 10 * TextMetrics::EstimatedAdvance));
    CHECK(lines.y == doctest::Approx(3 * 10 * TextMetrics::EstimatedLineHeight * 2));

    Text* label = MakeRect("Label", MakeCanvas(), {0, 0}, {110, 100})->gameObject()->AddComponent<Text>();
    label->text = "0123456789"; // 10 characters: fits while 5.5 * size <= 110
    label->fontSize = 30;
    // Without best fit the size is used as given, although 5.5 * 30 = 165 overflows the 110 units.
    CHECK(label->ResolvedFontSize() == 30);
    label->bestFit = true;
    label->resizeTextMinSize = 8;
    label->resizeTextMaxSize = 60;
    // The limit is inclusive: 5.5 * 20 is exactly 110.
    CHECK(label->ResolvedFontSize() == 20);
    label->text = std::string(100, 'x');
    // 100 characters would need size 2, so the minimum wins even though the text does not fit.
    CHECK(label->ResolvedFontSize() == 8);

    // An installed font measures instead of the estimate: its 'i' is far narrower than average.
    label->text = "iiiiiiii";
    const GlyphAtlas* font = testing::BuiltFonts().ui.get();
    REQUIRE(font);
    int withFont = 0;
    Vector2 measured;
    {
        // The fonts are installed only for this block. The last check of the test relies on the
        // estimate being back in use.
        testing::ScopedTextFonts installed(testing::BuiltFonts());
        withFont = label->ResolvedFontSize();
        measured = label->PreferredSize();
    }
    CHECK(withFont > 40);
    // The preferred size is measured at fontSize, which is 30, not at the size best fit picked.
    CHECK(measured.x == doctest::Approx(font->LineWidth(label->text) * static_cast<float>(label->fontSize)));
    CHECK(label->ResolvedFontSize() == 25); // 8 estimated characters in 110 units
}

TEST_CASE_FIXTURE(UiFixture,
                  "a canvas lists what it draws back to front, without inactive or disabled parts") {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas, {0, 0}, {10, 10});
    Image* child = MakeImage("Child", back, {0, 0}, {10, 10});
    Image* front = MakeImage("Front", canvas, {0, 0}, {10, 10});
    Image* off = MakeImage("Off", canvas, {0, 0}, {10, 10});
    off->SetEnabled(false);
    RectTransform* hidden = MakeRect("Hidden", canvas, {0, 0}, {10, 10});
    MakeImage("InHidden", hidden, {0, 0}, {10, 10});
    hidden->gameObject()->SetActive(false);
    RectTransform* nested = MakeRect("Nested", canvas, {0, 0}, {10, 10});
    Image* inNested = MakeImage("InNested", nested, {0, 0}, {10, 10});
    Canvas* nestedCanvas = nested->gameObject()->AddComponent<Canvas>();

    std::vector<Graphic*> drawn;
    canvas->CollectGraphics(drawn);
    // Depth first: a parent comes before its children, and siblings follow in order. The nested
    // canvas adds its graphics to the root's list.
    CHECK(drawn == std::vector<Graphic*>{back, child, front, inNested});
    CHECK_FALSE(nestedCanvas->isRootCanvas());
    CHECK(nestedCanvas->rootCanvas() == canvas);

    // Disabling the nested canvas drops the graphics below it, so InNested is missing from the
    // second list.
    nestedCanvas->SetEnabled(false);
    front->transform()->SetAsFirstSibling();
    drawn.clear();
    canvas->CollectGraphics(drawn);
    CHECK(drawn == std::vector<Graphic*>{front, back, child});

    // The hit-test candidates follow enable, disable and destruction.
    auto has = [](Graphic* g) {
        const auto& all = Graphic::ActiveGraphics();
        return std::find(all.begin(), all.end(), g) != all.end();
    };
    CHECK(has(back));
    CHECK_FALSE(has(off));
    off->SetEnabled(true);
    // Child leaves the list as well, because its parent object is now inactive.
    back->gameObject()->SetActive(false);
    CHECK(has(off));
    CHECK_FALSE(has(back));
    CHECK_FALSE(has(child));
    DestroyImmediate(front->gameObject());
    // InNested still counts although its canvas is disabled: this list follows the graphic and its
    // objects, not the canvas. InHidden sits under an inactive object.
    CHECK(Graphic::ActiveGraphics().size() == 2); // Off and InNested
}
