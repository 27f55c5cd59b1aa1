/*
 * Checks which object a screen point hits. The tests lay out overlapping images and probe points
 * through HitName, which asks UiRaycaster for the topmost hit and turns it into a name. They cover
 * drawing order, canvas sorting, the settings that let a hit pass and clipping by masks. The last
 * test asks the event system whether a point, or the current pointer, is over UI.
 */
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;
using testing::UiFixture;

namespace {

// The returned text belongs to the hit object, so it must be used before that object is renamed or
// destroyed. Callers wrap it in std::string to compare the characters and not the pointers.
const char* HitName(Vector2 point) {
    GameObject* hit = UiRaycaster::RaycastTop(point);
    return hit ? hit->name.c_str() : "nothing";
}

} // namespace

TEST_CASE_FIXTURE(UiFixture,
                  "the hit goes to the graphic drawn last: later siblings, then children over parents") {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas, {0, 0}, {200, 200});
    Image* front = MakeImage("Front", canvas, {100, 0}, {200, 200});
    MakeImage("Inner", back, {10, 10}, {50, 50});

    // Back covers x from 0 to 200 and Front from 100 to 300, so both contain this point and the
    // later sibling wins.
    CHECK(std::string(HitName({150, 100})) == "Front");
    CHECK(std::string(HitName({50, 100})) == "Back");
    CHECK(std::string(HitName({20, 20})) == "Inner");
    CHECK(std::string(HitName({350, 100})) == "nothing");
    // Edges: the lower-left edge belongs to the rect, the upper-right one does not.
    CHECK(std::string(HitName({299.9f, 199.9f})) == "Front");
    CHECK(std::string(HitName({300, 100})) == "nothing");

    front->transform()->SetAsFirstSibling();
    // Back is now drawn last and takes the overlap, while x = 250 lies in Front alone.
    CHECK(std::string(HitName({150, 100})) == "Back");
    CHECK(std::string(HitName({250, 100})) == "Front");

    // A pulse animation scales the hit area with the drawing.
    back->transform()->SetLocalScale({1.8f, 1, 1});
    CHECK(std::string(HitName({350, 100})) == "Back");
}

TEST_CASE_FIXTURE(UiFixture,
                  "a canvas of higher sorting order takes the hit, equal orders favour the later canvas") {
    Canvas* first = MakeCanvas("First", 5);
    MakeImage("InFirst", first, {0, 0}, {100, 100});
    Canvas* second = MakeCanvas("Second", 0);
    MakeImage("InSecond", second, {0, 0}, {100, 100});

    // Order 5 beats 0 although the second canvas was made later. Creation order only decides ties,
    // as with 10 and 10 below.
    CHECK(std::string(HitName({50, 50})) == "InFirst");
    second->sortingOrder = 10;
    CHECK(std::string(HitName({50, 50})) == "InSecond");
    first->sortingOrder = 10;
    CHECK(std::string(HitName({50, 50})) == "InSecond");

    std::vector<Canvas*> sorted{first}; // replaced, not appended to
    first->sortingOrder = 11;
    // The list runs from the lowest order to the highest, so the canvas on top comes last.
    Canvas::GetSortedRootCanvases(sorted);
    CHECK(sorted == std::vector<Canvas*>{second, first});
}

TEST_CASE_FIXTURE(UiFixture, "hits pass through what does not take them to the graphic below") {
    // Back fills a low canvas; Front sits in a Holder on a higher canvas, over the probed point.
    struct Scene {
        Canvas* high;
        RectTransform* holder;
        Image* front;
    };
    struct Case {
        std::string name;
        std::function<void(Scene&)> setup;
        const char* hit;
    };
    auto group = [](Component* on) { return on->gameObject()->AddComponent<CanvasGroup>(); };
    // The setups run after the scene is built and change only the high canvas, so a miss on Front
    // falls through to Back. A group ignoring its parents hits again because its own
    // blocksRaycasts was never cleared. Neither interactable nor the color's alpha takes part in
    // the hit test.
    const std::vector<Case> cases = {
        {"nothing changed", [](Scene&) {}, "Front"},
        {"not a raycast target", [](Scene& s) { s.front->raycastTarget = false; }, "Back"},
        {"graphic disabled", [](Scene& s) { s.front->SetEnabled(false); }, "Back"},
        {"object inactive", [](Scene& s) { s.front->gameObject()->SetActive(false); }, "Back"},
        {"parent inactive", [](Scene& s) { s.holder->gameObject()->SetActive(false); }, "Back"},
        {"canvas disabled", [](Scene& s) { s.high->SetEnabled(false); }, "Back"},
        {"own group lets raycasts through", [&](Scene& s) { group(s.front)->blocksRaycasts = false; },
         "Back"},
        {"parent group lets raycasts through", [&](Scene& s) { group(s.holder)->blocksRaycasts = false; },
         "Back"},
        {"a group ignoring its parents blocks again",
         [&](Scene& s) {
             group(s.holder)->blocksRaycasts = false;
             group(s.front)->ignoreParentGroups = true;
         },
         "Front"},
        {"a disabled group has no effect",
         [&](Scene& s) {
             CanvasGroup* g = group(s.holder);
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         },
         "Front"},
        {"not interactable is still hit", [&](Scene& s) { group(s.holder)->interactable = false; }, "Front"},
        {"fully transparent is still hit", [](Scene& s) { s.front->color = Color::Clear(); }, "Front"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Removes the previous case's canvases and changes, so a hit can come only from the scene
        // built below.
        Runtime::Reset();
        Canvas* low = MakeCanvas("Low", 0);
        MakeImage("Back", low, {0, 0}, {400, 400});
        Scene s;
        s.high = MakeCanvas("High", 1);
        // Holder has no graphic and cannot take the hit itself.
        s.holder = MakeRect("Holder", s.high, {0, 0}, {400, 400});
        s.front = MakeImage("Front", s.holder, {0, 0}, {200, 200});
        c.setup(s);
        CHECK(std::string(HitName({100, 100})) == c.hit);
    }
}

TEST_CASE_FIXTURE(UiFixture, "a mask hides its children from hits outside its rect") {
    Canvas* canvas = MakeCanvas();
    RectTransform* viewport = MakeRect("Viewport", canvas, {100, 100}, {100, 100});
    Mask* mask = viewport->gameObject()->AddComponent<Mask>();
    // Content's corner is 100 - 100 = 0, so it covers 0 to 300. Deep then covers 150 to 270 and
    // InnerViewport 180 to 280 on both axes, while Viewport shows only 100 to 200.
    RectTransform* content = MakeImage("Content", viewport, {-100, -100}, {300, 300})->rectTransform();
    Image* deep = MakeImage("Deep", content, {150, 150}, {120, 120}); // pokes out of the viewport
    RectTransform* inner = MakeRect("InnerViewport", content, {180, 180}, {100, 100});
    inner->gameObject()->AddComponent<Mask>();
    MakeImage("InInner", inner, {0, 0}, {100, 100});

    struct Probe {
        Vector2 point;
        const char* hit;
    };
    // Nested masks add up: (250, 190) lies inside the inner mask but outside the outer one, so
    // nothing is hit. (170, 170) is in Deep but short of the inner viewport.
    const std::vector<Probe> probes = {
        {{120, 120}, "Content"}, {{50, 50}, "nothing"},   {{170, 170}, "Deep"},
        {{230, 230}, "nothing"}, {{190, 190}, "InInner"}, {{250, 190}, "nothing"},
    };
    for (const Probe& p : probes) {
        CAPTURE(p.point);
        CHECK(std::string(HitName(p.point)) == p.hit);
    }
    Rect clip;
    // InnerViewport is Deep's sibling, not its parent, so only Viewport clips it.
    REQUIRE(deep->ClipRect(clip));
    CHECK(clip == Rect{100, 100, 100, 100});

    // Without the outer mask, Content and Deep take hits over their full rects. At y = 175 the
    // point is still below InnerViewport, so Deep gets it.
    mask->SetEnabled(false);
    CHECK(std::string(HitName({50, 50})) == "Content");
    CHECK(std::string(HitName({260, 175})) == "Deep");
    // With no mask above it a graphic has no clip rect, and the call returns false.
    CHECK_FALSE(MakeImage("Free", canvas, {0, 0}, {10, 10})->ClipRect(clip));
}

TEST_CASE_FIXTURE(UiFixture, "over UI answers for a point inside or outside any hit target") {
    Canvas* canvas = MakeCanvas();
    // A button that is not interactable still counts as UI under the pointer, unlike the hint,
    // whose group lets raycasts through.
    MakeButton("Play", canvas, {100, 100}, {200, 100})->interactable = false;
    auto* passive = MakeImage("Hint", canvas, {500, 100}, {100, 100});
    passive->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;

    struct Probe {
        Vector2 point;
        bool over;
    };
    const std::vector<Probe> probes = {{{150, 150}, true}, {{50, 50}, false}, {{550, 150}, false}};
    for (const Probe& p : probes) {
        CAPTURE(p.point);
        CHECK(events.IsPointerOverUI(p.point) == p.over);
    }
    // The overload without a point uses the fed pointer position, and the frame lets the event
    // system take it in first.
    Input::FeedPointerMove({150, 150});
    Frames(1);
    CHECK(EventSystem::Current() == &events);
    CHECK(events.IsPointerOverUI());
}
