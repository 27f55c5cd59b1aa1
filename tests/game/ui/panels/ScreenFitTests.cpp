// The aspect-ratio scaler and the safe area on phone shapes with and without a notch.
#include <doctest/doctest.h>

#include <vector>

#include "PanelFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "src/core/events/ReferenceResolutionChanged.h"
#include "src/ui/panels/SafeArea.h"
#include "src/ui/panels/ScreenRatioScaler.h"

using namespace engine;
using testing::PanelFixture;

namespace {

// Static, as the listener has no instance, and therefore set back to 0 by each new fixture.
struct Changes {
    static inline int count = 0;
    static void On(const ReferenceResolutionChanged&) { ++count; }
};

struct ScreenFit : PanelFixture {
    CanvasScaler* scaler = nullptr;
    RectTransform* safe = nullptr;

    ScreenFit() {
        Changes::count = 0;
        // Listening starts before the canvas exists, so an event raised while it is being built
        // would be counted too.
        ReferenceResolutionChanged::AddListener<&Changes::On>();
        Runtime::ConstructionScope scope;
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        scaler = canvas->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 1;
        canvas->AddComponent<AspectRatioScaler>();
        safe = GameObject::Create("SafeArea", canvas->transform())->AddComponent<RectTransform>();
        // Stretched over the whole canvas with no size of its own, so the offsets that the safe
        // area sets are exactly the insets from the canvas edges.
        safe->SetAnchors({0, 0}, {1, 1});
        safe->SetSizeDelta({0, 0});
        safe->gameObject()->AddComponent<SafeArea>();
    }
    ~ScreenFit() { ReferenceResolutionChanged::RemoveListener<&Changes::On>(); }
};

// The tolerance is relative: doctest scales epsilon by one plus the larger value, so 0.001 allows
// about 1.9 at 1920 but only about 0.001 around 0.
void CheckRect(const Rect& actual, const Rect& expected) {
    CAPTURE(actual);
    CAPTURE(expected);
    CHECK(actual.x == doctest::Approx(expected.x).epsilon(0.001));
    CHECK(actual.y == doctest::Approx(expected.y).epsilon(0.001));
    CHECK(actual.width == doctest::Approx(expected.width).epsilon(0.001));
    CHECK(actual.height == doctest::Approx(expected.height).epsilon(0.001));
}

} // namespace

TEST_CASE_FIXTURE(
    ScreenFit, "the first frame always raises ReferenceResolutionChanged, later ones only on a new shape") {
    // Building the canvas raises nothing; the event belongs to the first frame.
    CHECK(Changes::count == 0);
    Frames(1);
    CHECK(Changes::count == 1);
    Frames(3);
    CHECK(Changes::count == 1);
    // A bigger screen of the same shape is no change; a new shape is.
    Screen::SetSize(1080, 1920);
    Frames(1);
    CHECK(Changes::count == 1);
    Screen::SetSize(1080, 2340);
    Frames(1);
    CHECK(Changes::count == 2);
}

TEST_CASE_FIXTURE(ScreenFit,
                  "narrower screens grow the reference resolution, wider ones get the authored one back") {
    struct Case {
        int width, height;
        Vector2 reference;
    };
    // The scale is the screen's height over width against the authored 1920 / 1080, and never
    // below 1. For 720 x 1600 that is 2.2222 / 1.7778 = 1.25, giving 1350 x 2400. The cases share
    // one scaler, so the 3:4 screen must also bring it back from the 1316.25 x 2340 of the case
    // before.
    const std::vector<Case> cases = {
        {1080, 1920, {1080, 1920}},                     // 9:16, as authored
        {1080, 2340, {1080 * 2340.0f / 1920.0f, 2340}}, // 9:19.5: 1.21875 times
        {1536, 2048, {1080, 1920}},                     // 3:4: never below the authored
        {720, 1600, {1080 * (1600.0f / 720) / (1920.0f / 1080), 1920 * (1600.0f / 720) / (1920.0f / 1080)}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.width);
        CAPTURE(c.height);
        Screen::SetSize(c.width, c.height);
        Frames(1);
        CHECK(scaler->referenceResolution.x == doctest::Approx(c.reference.x));
        CHECK(scaler->referenceResolution.y == doctest::Approx(c.reference.y));
    }
}

TEST_CASE_FIXTURE(ScreenFit,
                  "the safe area rect covers exactly the screen's safe pixels on every phone shape") {
    struct Case {
        int width, height;
        Rect safeArea; // pixels, y up
    };
    // A rect is x, y, width, height. {0, 60, 1080, 1780} on 1920 leaves 60 pixels at the bottom
    // and 1920 - 60 - 1780 = 80 at the top.
    const std::vector<Case> cases = {
        {1080, 1920, {0, 0, 1080, 1920}},   {1080, 1920, {0, 60, 1080, 1780}},  // a notch on top, a bar below
        {1080, 2340, {0, 0, 1080, 2340}},   {1080, 2340, {0, 102, 1080, 2106}}, // 9:19.5 with a notch
        {1536, 2048, {40, 20, 1456, 2008}}, // 3:4 with margins on every side
        {540, 960, {30, 0, 480, 900}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.width);
        CAPTURE(c.height);
        CAPTURE(c.safeArea);
        Screen::SetSize(c.width, c.height);
        // Set ahead of the shape changes, because the safe area is taken over only in the frames
        // that follow them.
        Screen::SetSafeArea(c.safeArea);
        // A new shape rescales; the same shape with another safe area waits for the next change.
        Screen::SetSize(c.width + 1, c.height);
        Frames(1);
        Screen::SetSize(c.width, c.height);
        Frames(1);
        CheckRect(safe->GetWorldRect(), c.safeArea);
    }
}

TEST_CASE_FIXTURE(ScreenFit,
                  "on the authored shape the insets are the reference resolution over the screen") {
    Screen::SetSize(540, 960);
    Screen::SetSafeArea({0, 48, 540, 864});
    // One frame is enough here, since the first one raises the event whatever the shape.
    Frames(1);
    // 1080 x 1920 reference units on 540 x 960 pixels: two units per pixel.
    CHECK(safe->offsetMin().x == doctest::Approx(0));
    // 48 pixels below the area make 96 units. Above it 960 - 48 - 864 = 48 pixels are left, and
    // offsetMax counts down from the top edge, hence -96.
    CHECK(safe->offsetMin().y == doctest::Approx(96));
    CHECK(safe->offsetMax().x == doctest::Approx(0));
    CHECK(safe->offsetMax().y == doctest::Approx(-96));
}

TEST_CASE_FIXTURE(ScreenFit, "the safe area does nothing before the first frame's event") {
    Screen::SetSafeArea({0, 100, 540, 760});
    Runtime::ConstructionScope scope;
    // No frame has run, so the 100 pixels at the bottom have not reached the rect yet.
    CHECK(safe->offsetMin().y == 0);
}
