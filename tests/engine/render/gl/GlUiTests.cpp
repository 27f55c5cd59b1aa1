/*
 * Draws small UI scenes through the GL pipeline and checks the pixels read back, along with how
 * text is measured. The fixture hooks one canvas source into the pipeline, and its helpers build
 * canvases, rects and images whose lower-left corners are given in canvas units. The drawing tests
 * share one path: build the objects, call Frame() once, then probe single pixels or count painted
 * ones in a region. Tests that draw several scenes reset the scene before each, because the
 * fixture and its backend live for the whole test. Probe coordinates count from the lower-left
 * corner, like the rects.
 */
#include <doctest/doctest.h>

#include <functional>
#include <vector>

#include "GlFixture.h"
#include "engine/core/Utf8.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderSource.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using testing::ClearColor;
using testing::GlFixture;
using testing::Near;
using testing::Rgb;

namespace {

// Ties the UI source's registration to the fixture's lifetime. The destructor body runs before the
// member `ui` is destroyed and before the base goes, so the pipeline gives up the pointer while
// both ends still exist.
struct UiGlFixture : GlFixture {
    CanvasRenderSource ui;

    UiGlFixture() { pipeline->AddUiSource(&ui); }
    ~UiGlFixture() { pipeline->RemoveUiSource(&ui); }

    static Canvas* MakeCanvas(int sortingOrder = 0) {
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A rect whose lower-left corner sits at `corner` (canvas units) in its parent's rect.
    static RectTransform* MakeRect(Component* parent, Vector2 corner, Vector2 size) {
        auto* rt = GameObject::Create("Rect", parent->transform())->AddComponent<RectTransform>();
        // With both anchors on the parent's lower-left corner the size delta is the whole size,
        // and with the pivot at the rect's own corner the anchored position is that corner. The
        // tests' pixel arithmetic depends on both settings.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(corner);
        rt->SetSizeDelta(size);
        return rt;
    }

    // Returns the image so that a case can go on to set its fill, sprite or mask before the frame
    // is drawn.
    static Image* MakeImage(Component* parent, Vector2 corner, Vector2 size, Color color) {
        auto* image = MakeRect(parent, corner, size)->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
};

struct Probe {
    int x, y;
    Color32 expected;
};

// Blends each channel linearly from a to b and forces alpha to 1, which is what a layer of opacity
// t leaves on an opaque background. With t = 0.5 each channel lands halfway.
Color32 Mix(Color a, Color b, float t) {
    return Color32::From(Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1});
}

} // namespace

TEST_CASE_FIXTURE(UiGlFixture,
                  "UI images land where their rects say, scaled, filled, faded, masked and turned" *
                      doctest::test_suite("gl")) {
    // Left half red, right half blue, sampled without blending the two.
    Texture2D stripes(2, 1);
    stripes.filterMode = FilterMode::Point;
    stripes.SetPixel(0, 0, Color::Red());
    stripes.SetPixel(1, 0, Color::Blue());
    stripes.Apply();
    const Color32 white = Rgb(255, 255, 255), clear = Color32::From(ClearColor);
    struct Case {
        const char* what;
        // Run inside the loop after ResetScene, not while the table is being built, so each case
        // starts from an empty scene.
        std::function<void()> build;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"a rect at (10, 10) of 20 x 20",
         [] {
             // A 20-pixel rect from 10 covers pixels 10 to 29, so the probes at 29 are white while
             // those at 9 and 30 are clear.
             MakeImage(MakeCanvas(), {10, 10}, {20, 20}, Color::White());
         },
         {{10, 10, white},
          {29, 29, white},
          {9, 20, clear},
          {20, 9, clear},
          {30, 20, clear},
          {20, 30, clear}}},
        {"a canvas scaler doubling a 32 x 32 layout on a 64 x 64 screen",
         [] {
             Canvas* canvas = MakeCanvas();
             auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
             // The scale is 64 / 32 = 2, so the 10 x 10 rect at (5, 5) covers pixels 10 to 29, as
             // in the case above.
             scaler->referenceResolution = {32, 32};
             MakeImage(canvas, {5, 5}, {10, 10}, Color::White());
         },
         {{10, 10, white}, {29, 29, white}, {9, 20, clear}, {30, 20, clear}}},
        {"a horizontal fill of one half from the left",
         [] {
             Image* image = MakeImage(MakeCanvas(), {10, 10}, {40, 20}, Color::White());
             image->type = Image::Type::Filled;
             // The rect spans x from 10 to 50, so half of it ends at x = 30: the probe at 28 is
             // filled and the one at 32 is not.
             image->fillAmount = 0.5f;
         },
         {{12, 20, white}, {28, 20, white}, {32, 20, clear}, {48, 20, clear}}},
        {"a radial fill of a quarter, clockwise from the top",
         [] {
             Image* image = MakeImage(MakeCanvas(), {12, 12}, {40, 40}, Color::White());
             image->type = Image::Type::Filled;
             image->fillMethod = Image::FillMethod::Radial360;
             // Origin 2 starts the sweep at the top. A clockwise quarter about the centre (32, 32)
             // fills just the upper right quadrant, so of the four probes (42, 42) alone is white.
             image->fillOrigin = 2;
             image->fillAmount = 0.25f;
         },
         {{42, 42, white}, {22, 42, clear}, {42, 22, clear}, {22, 22, clear}}},
        {"a canvas group at half alpha",
         [] {
             Canvas* canvas = MakeCanvas();
             // The group sits on the canvas and the image on a child object, so the alpha has to
             // reach down the hierarchy to give the halfway colour.
             canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
             MakeImage(canvas, {0, 0}, {64, 64}, Color::White());
         },
         {{32, 32, Mix(ClearColor, Color::White(), 0.5f)}}},
        {"a mask that hides its own graphic and clips its child",
         [] {
             Image* mask = MakeImage(MakeCanvas(), {0, 0}, {16, 16}, Color::Blue());
             mask->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
             // The child is larger than its 16 x 16 parent. (20, 20) lies inside the child but
             // outside the mask, so it must stay clear.
             MakeImage(mask, {0, 0}, {40, 40}, Color::Red());
         },
         {{8, 8, Rgb(255, 0, 0)}, {15, 15, Rgb(255, 0, 0)}, {20, 20, clear}, {8, 30, clear}}},
        {"a 40 x 10 bar turned a quarter about its centre",
         [] {
             RectTransform* rt = MakeRect(MakeCanvas(), {32, 32}, {40, 10});
             // Moving the pivot to the middle makes (32, 32) the bar's centre and the point it
             // turns about. Turned, the bar covers x 27 to 37 and y 12 to 52, so (32, 48) is white
             // and (48, 32) is clear.
             rt->SetPivot({0.5f, 0.5f});
             rt->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
             rt->gameObject()->AddComponent<Image>()->color = Color::White();
         },
         {{32, 32, white}, {32, 48, white}, {32, 16, white}, {48, 32, clear}, {16, 32, clear}}},
        {"a sprite name with a texture draws the texture, one without draws the colour",
         [&] {
             Canvas* canvas = MakeCanvas();
             MakeImage(canvas, {0, 0}, {32, 32}, Color::White())->sprite = "TestStripes";
             MakeImage(canvas, {32, 32}, {32, 32}, Color::Green())->sprite = "NoSuchSprite";
             // The texture gets its name after the images were given theirs, so the lookup cannot
             // happen when `sprite` is assigned. Each of the two texels covers 16 pixels of the
             // first image: x = 8 is red and x = 24 is blue.
             backend->SetNamedTexture("TestStripes", &stripes);
         },
         {{8, 16, Rgb(255, 0, 0)}, {24, 16, Rgb(0, 0, 255)}, {48, 48, Rgb(0, 255, 0)}}},
        {"a higher sorting order draws on top, whatever came first",
         [] {
             // The canvas with the higher order is created first, so drawing in creation order
             // would leave blue on top and fail the probe.
             MakeImage(MakeCanvas(1), {0, 0}, {64, 64}, Color::Red());
             MakeImage(MakeCanvas(0), {0, 0}, {64, 64}, Color::Blue());
         },
         {{32, 32, Rgb(255, 0, 0)}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        ResetScene();
        c.build();
        auto pixels = Frame();
        for (const Probe& p : c.probes) {
            CAPTURE(p.x);
            CAPTURE(p.y);
            // The tolerance of 4 leaves room for rounding, as in the half-alpha blend.
            CHECK(Near(At(pixels, p.x, p.y), p.expected, 4));
        }
    }
}

TEST_CASE_FIXTURE(UiGlFixture, "UI text draws inside its rect, aligned, in one batch with the rects" *
                                   doctest::test_suite("gl")) {
    struct Case {
        TextAnchor alignment;
        // Whether the left half of the text rect should hold more painted pixels than the right
        // half.
        bool leftHalf;
    };
    for (const Case& c : {Case{TextAnchor::MiddleLeft, true}, Case{TextAnchor::MiddleRight, false}}) {
        CAPTURE(static_cast<int>(c.alignment));
        ResetScene();
        Canvas* canvas = MakeCanvas();
        // The bar fills rows 0 to 7, so the check for stray ink below the text starts at row 8. It
        // also gives the draw count below something other than glyphs to batch.
        MakeImage(canvas, {0, 0}, {64, 8}, Color::Green());
        // The rect spans x 4 to 60 and y 20 to 44, so x = 32 splits it into equal halves for the
        // alignment check.
        auto* text = MakeRect(canvas, {4, 20}, {56, 24})->gameObject()->AddComponent<Text>();
        text->text = "Hi";
        text->fontSize = 16;
        text->color = Color::White();
        text->alignment = c.alignment;
        auto pixels = Frame();
        int inside = Painted(pixels, 4, 20, 60, 44);
        CHECK(inside > 30);
        CHECK(Painted(pixels, 0, 8, 64, 20) + Painted(pixels, 0, 44, 64, 64) == 0);
        CHECK((Painted(pixels, 4, 20, 32, 44) > Painted(pixels, 32, 20, 60, 44)) == c.leftHalf);
        // The rect and the glyphs come from one atlas: one draw call for the whole UI.
        CHECK(backend->frameStats().uiDraws == 1);
    }
}

// Uses no fixture class, because the renderer has to appear and disappear within the test while
// the same Text object stays alive.
TEST_CASE("Text measures with the UI atlas's real metrics while the GL renderer lives" *
          doctest::test_suite("gl")) {
    Text text;
    text.text = "iiii";
    const Vector2 estimate = TextMetrics::Estimate(text.text, 20, 1);
    {
        // The renderer lives just for this block. Leaving it must send measuring back to the
        // estimate, which the last check compares exactly.
        GlFixture f;
        REQUIRE(f.backend->uiFont());
        // The font's line width and line height are per unit of font size, so the checks multiply
        // them by 20.
        Vector2 measured = text.MeasureAt(20);
        // DejaVu's 'i' is much narrower than the average glyph the estimate assumes.
        CHECK(measured.x == doctest::Approx(f.backend->uiFont()->LineWidth("iiii") * 20));
        CHECK(measured.x < estimate.x * 0.7f);
        CHECK(measured.y == doctest::Approx(f.backend->uiFont()->lineHeight() * 20));
    }
    CHECK(text.MeasureAt(20) == estimate);
}

TEST_CASE_FIXTURE(UiGlFixture, "Japanese, Korean and Chinese text draws ink inside every glyph's box" *
                                   doctest::test_suite("gl")) {
    const GlyphAtlas* font = backend->uiFont();
    REQUIRE(font);
    for (const char* value :
         {"\u30d7\u30ec\u30a4", "\ud50c\ub808\uc774", "\u5f00\u59cb"}) { // プレイ 플레이 开始
        CAPTURE(value);
        ResetScene();
        auto* text = MakeRect(MakeCanvas(), {0, 16}, {64, 32})->gameObject()->AddComponent<Text>();
        text->text = value;
        text->fontSize = 18;
        text->color = Color::White();
        text->alignment = TextAnchor::MiddleCenter;
        auto pixels = Frame();
        // Where the renderer places each glyph, laid out as it lays them out.
        std::vector<GlyphAtlas::Quad> quads;
        GlyphAtlas::LayoutParams layout;
        layout.size = 18;
        layout.alignment = TextAnchor::MiddleCenter;
        // Size, alignment and box must match the Text set up above, or the quads will not lie over
        // the drawn glyphs. No scaler is used, so canvas units are pixels.
        layout.box = Rect{0, 16, 64, 32};
        layout.snap = true;
        // The loop has no step of its own: Utf8::Next moves `at` past the character it decodes.
        for (std::size_t at = 0; at < text->text.size();)
            CHECK(font->Find(Utf8::Next(text->text, at)));
        // Each of these characters takes three bytes in UTF-8, so nine bytes must give three quads
        // and six must give two. Text with ASCII in it would break this count.
        REQUIRE(font->Layout(text->text, layout, quads) == text->text.size() / 3);
        // At size 18 the narrowest width accepted is above 14.4 pixels.
        for (const GlyphAtlas::Quad& q : quads) {
            // Full-width glyphs, not the narrow '?' of a character the atlas lacks, each inked.
            CHECK(q.max.x - q.min.x > 0.8f * layout.size);
            CHECK(Painted(pixels, static_cast<int>(q.min.x), static_cast<int>(q.min.y),
                          static_cast<int>(q.max.x), static_cast<int>(q.max.y)) > 30);
        }
        // The text rect covers rows 16 to 47. The bands stop two pixels short of it on either
        // side.
        CHECK(Painted(pixels, 0, 0, 64, 14) + Painted(pixels, 0, 50, 64, 64) == 0);
    }
}

TEST_CASE_FIXTURE(UiGlFixture, "UI text drawn four times the atlas's size keeps edges one pixel soft" *
                                   doctest::test_suite("gl")) {
    REQUIRE(backend->uiFont());
    // The rect is far taller than the screen to hold the huge letter, yet still centred on it: -48
    // + 160 / 2 = 32. The row sampled below therefore crosses the middle of the stem.
    auto* text = MakeRect(MakeCanvas(), {0, -48}, {64, 160})->gameObject()->AddComponent<Text>();
    text->text = "I";
    text->fontSize = backend->uiFont()->pixelsPerEm() * 4;
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleCenter;
    auto pixels = Frame();
    // Across the stem: clear, white, clear, with next to nothing in between.
    const Color32 clear = Color32::From(ClearColor), white = Rgb(255, 255, 255);
    // Each pixel of the row counts as inked, as clear, or as in between when it is near neither
    // colour. The stem has two edges, so the limit of 4 allows about two soft pixels at each,
    // while a blurred enlargement would leave more.
    int inked = 0, between = 0;
    for (int x = 0; x < width; ++x) {
        const Color32 p = At(pixels, x, height / 2);
        inked += Near(p, white, 8);
        between += !Near(p, white, 8) && !Near(p, clear, 8);
    }
    CHECK(inked >= 8);
    CHECK(between <= 4);
}
