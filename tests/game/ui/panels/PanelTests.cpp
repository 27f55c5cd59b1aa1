// The show and hide animations of panels and the order of their hooks.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/core/Transform.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/EscapeClicked.h"

using namespace engine;
using testing::JournalPanel;
using testing::PanelFixture;
using Lines = std::vector<std::string>;

namespace {

// Reads x alone as the measure of the content's scale.
float ScaleOf(const Panel& panel) {
    return panel.content->transform()->localScale().x;
}

// The count is static and outlives a test, so the test that uses it sets it to 0 first.
struct HomeRequests {
    static inline int count = 0;
    static void On(const BackToHomeRequested&) { ++count; }
};

} // namespace

TEST_CASE_FIXTURE(PanelFixture,
                  "a panel hides itself at start: OnHide on the first tween update, never shown") {
    JournalPanel* panel = MakePanel("Panel");
    GameObject* content = panel->content->gameObject();
    // Creating the panel hides nothing yet. The content is active until the first frame, which
    // then runs the hide and its hook.
    CHECK(content->activeSelf());
    Frames(1);
    CHECK(Take() == Lines{"Panel.OnHide (never shown)"});
    CHECK_FALSE(content->activeSelf());
    CHECK(panel->gameObject()->activeSelf()); // only the content, never the panel's own object
    CHECK_FALSE(panel->wasShown());
    CHECK_FALSE(panel->isShown());
}

TEST_CASE_FIXTURE(PanelFixture, "without animation the hooks still wait for the next tween update") {
    JournalPanel* panel = MakePanel("Panel");
    Frames(1);
    Take();
    panel->Show(false);
    CHECK(panel->isShown());
    // Show changes isShown at once, but the hook and the raycast blocking come with the next tween
    // update. Code that relies on OnShow must not expect it to have run when Show returns.
    CHECK(Take().empty());
    CHECK_FALSE(panel->content->blocksRaycasts);
    Frames(1);
    CHECK(Take() == Lines{"Panel.OnShow"});
    CHECK(panel->content->blocksRaycasts);
    CHECK(panel->content->alpha == 1);
    CHECK(ScaleOf(*panel) == doctest::Approx(1));

    panel->Hide(false);
    CHECK_FALSE(panel->isShown());
    // Hiding is not symmetrical to showing: input is cut off inside Hide itself, and only OnHide
    // waits for the frame.
    CHECK_FALSE(panel->content->blocksRaycasts);
    CHECK(Take().empty());
    Frames(1);
    CHECK(Take() == Lines{"Panel.OnHide"});
    // Unlike isShown, wasShown stays true after a hide, which is why this OnHide line lacks the
    // "(never shown)" mark.
    CHECK(panel->wasShown());
}

TEST_CASE_FIXTURE(PanelFixture, "Show during a half-done hide ends the hide at once, then animates in") {
    JournalPanel* panel = MakePanel("Panel");
    Frames(1);
    panel->Show(false);
    Frames(1);
    Take();

    panel->Hide(true);
    // This is half of the 0.25 s animation, so the alpha must lie strictly between 0 and 1 and no
    // hook may have run.
    RunFor(0.125);
    CHECK(Take().empty());
    CHECK(panel->content->alpha > 0);
    CHECK(panel->content->alpha < 1);

    panel->Show(true);
    // The hide's OnHide ran inside Show, and the content came back at alpha 0 and scale 0.
    CHECK(Take() == Lines{"Panel.OnHide"});
    CHECK(panel->content->gameObject()->activeSelf());
    CHECK(panel->content->alpha == 0);
    CHECK(ScaleOf(*panel) == 0);
    CHECK_FALSE(panel->content->blocksRaycasts);

    // Timed from the second Show, 0.2 s is before the end of its 0.25 s and 0.27 s is after it.
    // The hide that was cut short must not shorten the new animation.
    RunFor(0.2);
    CHECK(Take().empty());
    RunFor(0.07);
    CHECK(Take() == Lines{"Panel.OnShow"});
    CHECK(panel->content->blocksRaycasts);
}

TEST_CASE_FIXTURE(PanelFixture,
                  "every started animation runs its hook once, in order, however they interleave") {
    JournalPanel* panel = MakePanel("Panel");
    Frames(1);
    Take();
    // No frame runs between these four calls, so each one first ends the animation before it and
    // runs that one's hook. Three hooks are therefore written at once, and only the last hide is
    // left to run its time.
    panel->Show(true);
    panel->Hide(true);
    panel->Show(false);
    panel->Hide(true);
    CHECK(Take() == Lines{"Panel.OnShow", "Panel.OnHide", "Panel.OnShow"});
    RunFor(0.3);
    CHECK(Take() == Lines{"Panel.OnHide"});
    // One more second proves that no ended animation comes back to run its hook twice.
    RunFor(1);
    CHECK(Take().empty());
}

TEST_CASE_FIXTURE(PanelFixture,
                  "turning the fade or the scale off keeps that value at 1, the hooks keep their time") {
    struct Case {
        bool fade, scale;
    };
    for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        CAPTURE(c.fade);
        CAPTURE(c.scale);
        JournalPanel* panel = MakePanel("Panel");
        panel->useFadeAnimation = c.fade;
        panel->useScaleAnimation = c.scale;
        Frames(1);
        Take();
        panel->Show(true);
        RunFor(0.1);
        // Comparing two booleans covers both directions: with the fade off the alpha must be 1,
        // and with it on it must not be 1 in the middle of the animation.
        CHECK((panel->content->alpha == 1) == !c.fade);
        CHECK((ScaleOf(*panel) == doctest::Approx(1)) == !c.scale);
        // The total is 0.27 s in every case, so the hook keeps its time even when neither value is
        // animated.
        RunFor(0.17);
        CHECK(Take() == Lines{"Panel.OnShow"});
        panel->Hide(true);
        RunFor(0.1);
        CHECK((panel->content->alpha == 1) == !c.fade);
        CHECK((ScaleOf(*panel) == doctest::Approx(1)) == !c.scale);
        RunFor(0.17);
        CHECK(Take() == Lines{"Panel.OnHide"});
        // The old panel is destroyed and a frame is run, so the next case does not find it in the
        // world or in the journal.
        Destroy(panel->gameObject());
        Frames(1);
    }
}

TEST_CASE_FIXTURE(PanelFixture,
                  "the base back key asks for home only while shown, from the first moment of Show") {
    JournalPanel* panel = MakePanel("Panel");
    Frames(1);
    HomeRequests::count = 0;
    BackToHomeRequested::AddListener<&HomeRequests::On>();
    // The handler is called directly, without raising the event, so only the panel's own check of
    // whether it is shown is tested.
    panel->OnEscapeClicked(EscapeClicked{});
    CHECK(HomeRequests::count == 0);
    panel->Show(true);
    // No frame has run since Show, so the request must depend on isShown and not on OnShow having
    // been called.
    panel->OnEscapeClicked(EscapeClicked{});
    CHECK(HomeRequests::count == 1);
    BackToHomeRequested::RemoveListener<&HomeRequests::On>();
}

TEST_CASE_FIXTURE(PanelFixture, "every live panel is listed, with whether it is shown") {
    JournalPanel* a = MakePanel("A");
    JournalPanel* b = MakePanel("B");
    Frames(1);
    b->Show(false);
    std::vector<std::string> shown;
    for (const Panel* p : Panel::All())
        if (p->isShown()) shown.push_back(p->gameObject()->name);
    CHECK(shown == Lines{"B"});
    CHECK(Panel::All().size() == 2);
    // The panel must leave the list inside this call, as no frame runs before the count is
    // checked.
    DestroyImmediate(a->gameObject());
    CHECK(Panel::All().size() == 1);
}
