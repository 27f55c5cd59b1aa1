/*
 * Presses a button through fed pointer input and compares the colour of its target graphic before,
 * during and after the press. A first full press and release runs ahead of each subcase, so the
 * button starts there with its own colour back and one click counted.
 */
#include <doctest/doctest.h>

#include "UiFixture.h"

using namespace engine;
using testing::UiFixture;

namespace {

const Color Orange{1, 0.5f, 0, 1};

} // namespace

TEST_CASE_FIXTURE(UiFixture, "a button darkens from the press to the release, and only while interactable") {
    auto* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {100, 100}, {200, 100}, &clicks);
    Graphic* image = button->targetGraphic();
    image->color = Orange;
    Frames(1);
    const Color tint = button->pressTint.tint;

    Input::FeedPointerPress({150, 150});
    Frames(1);
    // The tint is multiplied into the graphic's own colour, channel by channel and including
    // alpha.
    CHECK(image->color == Color{Orange.r * tint.r, Orange.g * tint.g, Orange.b * tint.b, Orange.a * tint.a});
    Input::FeedPointerRelease({150, 150});
    Frames(1);
    CHECK(image->color == Orange);
    CHECK(clicks == 1);

    SUBCASE("released off the button: no click, colour back") {
        Input::FeedPointerPress({150, 150});
        Frames(1);
        Input::FeedPointerMove({700, 500});
        Input::FeedPointerRelease({700, 500});
        Frames(1);
        CHECK(image->color == Orange);
        CHECK(clicks == 1);
    }
    SUBCASE("a colour assigned during the press is kept") {
        Input::FeedPointerPress({150, 150});
        Frames(1);
        // Release must not put the colour from before the press over a newer one.
        image->color = Color::White();
        Input::FeedPointerRelease({150, 150});
        Frames(1);
        CHECK(image->color == Color::White());
    }
    SUBCASE("disabled mid-press: colour back at once") {
        Input::FeedPointerPress({150, 150});
        Frames(1);
        button->SetEnabled(false);
        // No frame runs in between, so the colour has to come back within SetEnabled.
        CHECK(image->color == Orange);
    }
    SUBCASE("not interactable: no pressed look") {
        button->interactable = false;
        Input::FeedPointerPress({150, 150});
        Frames(1);
        CHECK(image->color == Orange);
    }
}
