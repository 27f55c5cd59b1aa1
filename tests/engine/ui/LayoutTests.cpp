/*
 * Checks how rects get their place and size from anchors, pivots, parents, local scales and the
 * canvas scale. Tests set the screen size, build rects with Place or the fixture's MakeRect, then
 * compare GetWorldRect, in pixels from the lower-left corner, with values worked out by hand,
 * while rect() is read in local canvas units. Rects are mostly read right after a change with no
 * frame in between, so the read itself has to see the change. The caching test uses layoutVersion
 * to tell a recomputed rect from one that was kept.
 */
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;
using testing::UiFixture;

namespace {

// Compares part by part with a tolerance, since scaling leaves rounding errors, and prints both
// rects when a part differs.
void CheckRect(const Rect& actual, const Rect& expected) {
    CAPTURE(actual);
    CAPTURE(expected);
    CHECK(actual.x == doctest::Approx(expected.x));
    CHECK(actual.y == doctest::Approx(expected.y));
    CHECK(actual.width == doctest::Approx(expected.width));
    CHECK(actual.height == doctest::Approx(expected.height));
}

// A match of 0 scales by the width ratio alone and 1 by the height ratio alone. The scale mode
// stays at its default, which must be the one that follows the screen size.
CanvasScaler* AddScaler(Canvas* canvas, Vector2 reference, float match = 0) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = match;
    return scaler;
}

// The size is added to the span between the anchors. With equal anchors it is the size itself,
// while with anchors 0 and 1 on an 800 wide parent, -100 gives a width of 700. The position moves
// the pivot away from its anchor point.
RectTransform* Place(Component* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 size) {
    auto* rt = GameObject::Create("Rect", parent->transform())->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

} // namespace

TEST_CASE_FIXTURE(UiFixture, "anchors and pivot place a rect in its parent, in pixels at the canvas scale") {
    struct Case {
        std::string name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect pixelsAtScale2; // on a 1600 x 1200 screen with an 800 x 600 reference
        Vector2 localSize;
    };
    // For the shrunk stretch, the size is 800 - 100 by 600 - 50 = 700 x 550. Its centre moves to
    // (410, 300), so the corner is (60, 25) in canvas units and (120, 50) in pixels at scale 2.
    // For the top-left pivot, the pivot lands on (405, 295) and the rect hangs 50 below it, so its
    // corner is (405, 245), or (810, 490) in pixels.
    const std::vector<Case> cases = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1600, 1200}, {800, 600}},
        {"stretch, shrunk and moved",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {10, 0},
         {-100, -50},
         {120, 50, 1400, 1100},
         {700, 550}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 40, 200, 100}, {100, 50}},
        {"upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {1380, 1060, 200, 100},
         {100, 50}},
        {"centre, pivot centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {700, 550, 200, 100},
         {100, 50}},
        {"centre, pivot top-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {5, -5},
         {100, 50},
         {810, 490, 200, 100},
         {100, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 40}, {20, 20, 1560, 80}, {780, 40}},
    };
    Screen::SetSize(1600, 1200);
    Canvas* canvas = MakeCanvas();
    AddScaler(canvas, {800, 600});
    std::vector<RectTransform*> rects;
    for (const Case& c : cases)
        rects.push_back(Place(canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        CAPTURE(cases[i].name);
        CheckRect(rects[i]->GetWorldRect(), cases[i].pixelsAtScale2);
        CHECK(Approximately(rects[i]->rect().size(), cases[i].localSize));
        // The local rect has its pivot at the origin, so a 100 x 50 rect with pivot (0, 1) has its
        // minimum at (0, -50).
        Vector2 pivotOffset = Vector2::Scale(cases[i].pivot, cases[i].localSize);
        CHECK(Approximately(rects[i]->rect().min(), -pivotOffset));
    }
    // The same layout on a screen of half the size: the scale halves, the canvas units stay.
    Screen::SetSize(800, 600);
    // The rects are the same objects as before and nothing is set on them, so the new values must
    // come from the screen change alone.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        CAPTURE(cases[i].name);
        const Rect& big = cases[i].pixelsAtScale2;
        CheckRect(rects[i]->GetWorldRect(), {big.x / 2, big.y / 2, big.width / 2, big.height / 2});
        CHECK(Approximately(rects[i]->rect().size(), cases[i].localSize));
    }
}

TEST_CASE_FIXTURE(UiFixture, "the scaler matches the width, the height or a blend of both") {
    struct Case {
        Vector2 screen, reference;
        float match;
        float scale;
    };
    // With match 0 only the width counts: 1200 / 800 = 1.5, although the height ratio is 2. Where
    // both ratios are equal, as with 0.5 and 0.5, the match value makes no difference.
    const std::vector<Case> cases = {
        {{1600, 1200}, {800, 600}, 0, 2},
        {{1080, 2340}, {1080, 1920}, 0, 1},
        {{1080, 2340}, {1080, 1920}, 1, 1.21875f},
        {{1080, 2340}, {1080, 1920}, 0.5f, 1.103970f}, // geometric mean of 1 and 1.21875
        {{540, 960}, {1080, 1920}, 0.3f, 0.5f},
        {{1200, 1200}, {800, 600}, 0, 1.5f},
    };
    Canvas* canvas = MakeCanvas();
    // The reference of 1 x 1 is replaced by each case before anything is read.
    CanvasScaler* scaler = AddScaler(canvas, {1, 1});
    RectTransform* box = Place(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    for (const Case& c : cases) {
        CAPTURE(c.screen);
        CAPTURE(c.match);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        CHECK(canvas->scaleFactor() == doctest::Approx(c.scale));
        // The canvas always covers the screen, so its size in units is the screen divided by the
        // scale. The tolerance is wider because dividing 2340 by a scale rounded to six decimals
        // enlarges the error.
        CHECK(Approximately(canvas->rectTransform()->rect().size(), c.screen / c.scale, 1e-2f));
        // The box stays centred while its half side of 50 units grows with the scale: at scale 2
        // it starts at 800 - 100 = 700 pixels.
        CheckRect(box->GetWorldRect(), {c.screen.x / 2 - 50 * c.scale, c.screen.y / 2 - 50 * c.scale,
                                        100 * c.scale, 100 * c.scale});
    }
    // In this mode the scaler's own factor is used, and the screen and reference sizes no longer
    // matter.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 3;
    CHECK(canvas->scaleFactor() == doctest::Approx(3));
    // A disabled scaler leaves the canvas at 1, even though its factor field still holds 3.
    scaler->SetEnabled(false);
    CHECK(canvas->scaleFactor() == doctest::Approx(1));
}

TEST_CASE_FIXTURE(UiFixture, "a local scale grows the rect around its pivot and scales its children") {
    struct Case {
        Vector2 pivot;
        float scale;
        Rect pixels;
    };
    // A 100 x 100 rect whose pivot sits at (400, 300).
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, 1.2f, {340, 240, 120, 120}},
        {{0, 0}, 2, {400, 300, 200, 200}},
        {{1, 1}, 0.5f, {350, 250, 50, 50}},
        {{0.5f, 0.5f}, 0, {400, 300, 0, 0}},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        CAPTURE(c.pivot);
        CAPTURE(c.scale);
        RectTransform* rt = Place(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {0, 0}, {100, 100});
        // The child's offset scales too: at 1.2 it starts 12 pixels from the parent's corner and
        // is 24 wide.
        RectTransform* child = MakeRect("Child", rt, {10, 10}, {20, 20});
        rt->transform()->SetLocalScale({c.scale, c.scale, 1});
        CheckRect(rt->GetWorldRect(), c.pixels);
        CheckRect(child->GetWorldRect(),
                  {c.pixels.x + 10 * c.scale, c.pixels.y + 10 * c.scale, 20 * c.scale, 20 * c.scale});
        CHECK(rt->rect().size() == Vector2{100, 100}); // the local rect does not include its own scale
    }
}

TEST_CASE_FIXTURE(UiFixture, "edges, sizes and the screen pivot can be set against the parent") {
    Screen::SetSize(1600, 1200);
    Canvas* canvas = MakeCanvas();
    AddScaler(canvas, {800, 600});
    RectTransform* strip = Place(canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});

    // The anchors span the 800 units of the canvas, so a width of 300 is stored as a size delta of
    // 300 - 800 = -500. Vertically the anchors coincide and the delta is the height itself.
    strip->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    strip->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
    CHECK(strip->rect().size() == Vector2{300, 40});
    CHECK(strip->sizeDelta() == Vector2{-500, 40});
    CheckRect(strip->GetWorldRect(), {500, 0, 600, 80});

    RectTransform* panel = Place(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The offsets run from the lower-left and upper-right anchors to the matching corners, so
    // negative maximum values pull the corner inwards. The width is 800 - 10 - 30 = 760 units, or
    // 1520 pixels.
    panel->SetOffsetMin({10, 20});
    panel->SetOffsetMax({-30, -40});
    CHECK(panel->offsetMin() == Vector2{10, 20});
    CHECK(panel->offsetMax() == Vector2{-30, -40});
    CheckRect(panel->GetWorldRect(), {20, 40, 1600 - 80, 1200 - 120});

    RectTransform* marker = Place(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    marker->SetScreenPivot({1000, 700});
    CHECK(Approximately(marker->screenPivot(), {1000, 700}));
    CHECK(Approximately(marker->anchoredPosition(), {100, 50})); // canvas units: pixels / 2
    Vector2 local;
    // The point is measured from the pivot in canvas units: (10, -10) pixels at scale 2 become (5,
    // -5).
    REQUIRE(marker->ScreenPointToLocalPoint({1010, 690}, local));
    CHECK(Approximately(local, {5, -5}));
}

TEST_CASE_FIXTURE(UiFixture,
                  "a static layout keeps its cached rects, any change that feeds a rect recomputes it") {
    struct World {
        Canvas* canvas;
        CanvasScaler* scaler;
        RectTransform* parent;
        RectTransform* child;
        RectTransform* other;
    };
    auto build = [] {
        World w;
        w.canvas = MakeCanvas();
        w.scaler = AddScaler(w.canvas, {800, 600});
        w.parent = Place(w.canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        // The child stretches over its parent, so its rect depends on the parent's size, position
        // and scale. Inset by 10 in a parent whose corner is (200, 150), it starts at (210, 160).
        w.child = Place(w.parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        w.child->SetOffsetMin({10, 10});
        w.child->SetOffsetMax({-10, -10});
        w.other = MakeRect("Other", w.canvas, {0, 0}, {100, 100});
        return w;
    };
    struct Case {
        std::string change;
        std::function<void(World&)> apply;
        Rect child;
    };
    // Each case changes one input and leaves the child's own anchors and offsets alone. With a
    // reference of 1600 x 1200 the scale is 0.5 and the canvas doubles in units, so the child's
    // corner is (610, 460) units, or (305, 230) pixels. When only the parent's RectTransform is
    // destroyed, its object stays and the child stretches over the canvas instead.
    const std::vector<Case> cases = {
        {"parent size",
         [](World& w) {
             w.parent->SetSizeDelta({200, 100});
         },
         {310, 260, 180, 80}},
        {"parent position",
         [](World& w) {
             w.parent->SetAnchoredPosition({50, 0});
         },
         {260, 160, 380, 280}},
        {"parent scale",
         [](World& w) {
             w.parent->transform()->SetLocalScale({2, 2, 1});
         },
         {20, 20, 760, 560}},
        {"screen size", [](World&) { Screen::SetSize(1600, 1200); }, {420, 320, 760, 560}},
        {"scaler reference",
         [](World& w) {
             w.scaler->referenceResolution = {1600, 1200};
         },
         {305, 230, 190, 140}},
        {"new parent",
         [](World& w) { w.child->transform()->SetParent(w.other->transform(), false); },
         {10, 10, 80, 80}},
        {"parent rect removed", [](World& w) { DestroyImmediate(w.parent); }, {10, 10, 780, 580}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.change);
        // Starts each case from an empty world at 800 x 600, since the screen size case leaves
        // another size behind.
        Runtime::Reset();
        Screen::SetSize(800, 600);
        World w = build();
        Frames(1);
        CheckRect(w.child->GetWorldRect(), {210, 160, 380, 280});
        // Taken after the rect has been read, so the version belongs to an up-to-date layout.
        std::uint32_t before = w.child->layoutVersion();
        Frames(3);
        CHECK(w.child->layoutVersion() == before);

        c.apply(w);
        // No frame runs after the change, so this read must find the cached rect outdated by
        // itself. The version is read only afterwards.
        CheckRect(w.child->GetWorldRect(), c.child);
        std::uint32_t after = w.child->layoutVersion();
        CHECK(after != before);
        CHECK(w.child->layoutVersion() == after); // reading again does not recompute
    }
}

TEST_CASE_FIXTURE(UiFixture,
                  "plain transforms between two rects are skipped, and moving them moves the rects below") {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("A", canvas, {0, 0}, {100, 100});
    RectTransform* d = MakeRect("D", canvas, {300, 300}, {100, 100});
    // Outer and Inner have no RectTransform, so the nearest rect above C is A.
    GameObject* outer = GameObject::Create("Outer", a->transform());
    GameObject* inner = GameObject::Create("Inner", outer->transform());
    RectTransform* c = MakeRect("C", inner->transform(), {10, 10}, {10, 10});
    CheckRect(c->GetWorldRect(), {10, 10, 10, 10});
    CHECK(c->parentRect() == a);

    // Plain positions do not take part in the layout, but they must not hide a later change above.
    inner->transform()->SetLocalPosition({5, 5, 0});
    CheckRect(c->GetWorldRect(), {10, 10, 10, 10});
    // Nothing changes on C or Inner. The new parent two levels up must still reach C, which moves
    // to 300 + 10 = 310.
    outer->transform()->SetParent(d->transform(), false);
    CheckRect(c->GetWorldRect(), {310, 310, 10, 10});
    CHECK(c->parentRect() == d);
}
