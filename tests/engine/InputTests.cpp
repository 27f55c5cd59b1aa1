/*
 * Feeds raw pointer and back events into the static Input state and checks what the next
 * BeginFrame makes of them. The steps build on one another, so their order matters: Reset runs
 * once, at the top.
 */
#include <doctest/doctest.h>

#include "engine/input/Input.h"

using namespace engine;

TEST_CASE("pointer edges last one frame and a tap between two frames is seen whole") {
    Input::Reset();
    Input::FeedPointerPress({10, 20});
    Input::BeginFrame();
    CHECK(Input::GetPointerDown());
    CHECK(Input::GetPointer());
    CHECK_FALSE(Input::GetPointerUp());
    CHECK(Input::PointerPosition().x == 10);

    Input::FeedPointerMove({30, 20});
    Input::BeginFrame();
    CHECK_FALSE(Input::GetPointerDown());
    CHECK(Input::GetPointer());
    CHECK(Input::PointerDelta().x == 20);

    Input::FeedPointerRelease({30, 20});
    Input::BeginFrame();
    CHECK(Input::GetPointerUp());
    CHECK_FALSE(Input::GetPointer());

    Input::BeginFrame();
    CHECK_FALSE(Input::GetPointerUp());

    // Both events arrive before a single BeginFrame, so both edges show in that frame while the
    // held state already reads false.
    Input::FeedPointerPress({5, 5});
    Input::FeedPointerRelease({5, 5});
    Input::FeedBack();
    Input::BeginFrame();
    CHECK(Input::GetPointerDown());
    CHECK(Input::GetPointerUp());
    CHECK_FALSE(Input::GetPointer());
    CHECK(Input::GetBackDown());
    Input::BeginFrame();
    CHECK_FALSE(Input::GetBackDown());
}
