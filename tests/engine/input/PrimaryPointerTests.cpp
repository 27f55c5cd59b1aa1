/*
 * Feeds presses, moves and releases with pointer ids into PrimaryPointer and reads the result from
 * Input, one frame at a time. The first id pressed owns the pointer until it lifts, and events of
 * other ids are ignored meanwhile. Input is shared by all the tests, so each resets it first.
 */
#include "engine/input/Input.h"
#include "engine/input/PrimaryPointer.h"

#include <doctest/doctest.h>

using namespace engine;

namespace {

struct Frame {
    bool down, held, up;
    Vector2 position;
};

// BeginFrame must come before the reads, as it makes the events since the last frame visible.
Frame NextFrame() {
    Input::BeginFrame();
    return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::PointerPosition()};
}

} // namespace

TEST_CASE("PrimaryPointer: the first finger steers, and a second finger never moves or releases it") {
    Input::Reset();
    PrimaryPointer pointer;
    pointer.Press(7, {100, 200});
    Frame pressed = NextFrame();
    CHECK(pressed.down);
    CHECK(pressed.position.x == 100);

    pointer.Press(8, {400, 50});
    pointer.Move(8, {420, 60});
    pointer.Move(7, {150, 200});
    Frame moved = NextFrame();
    CHECK(moved.held);
    CHECK(moved.position.x == 150);

    pointer.Release(8, {420, 60});
    CHECK(NextFrame().held);

    pointer.Release(7, {160, 200});
    Frame released = NextFrame();
    CHECK(released.up);
    CHECK(released.position.x == 160);
    CHECK_FALSE(pointer.held());
}

TEST_CASE("PrimaryPointer: a finger still down when the owner lifts does not take over, a new one does") {
    Input::Reset();
    PrimaryPointer pointer;
    pointer.Press(1, {10, 10});
    pointer.Press(2, {300, 10});
    pointer.Release(1, {10, 10});
    // Uses up the frame that reports the release, so the next one shows just the effect of finger
    // 2 moving.
    NextFrame();
    pointer.Move(2, {320, 10});
    CHECK_FALSE(NextFrame().held);

    pointer.Press(3, {50, 60});
    Frame pressed = NextFrame();
    CHECK(pressed.down);
    CHECK(pointer.owner() == 3);
}

TEST_CASE("PrimaryPointer: the mouse and a finger never both own it, and a held one is let go") {
    Input::Reset();
    PrimaryPointer pointer;
    pointer.Press(PrimaryPointer::Mouse, {5, 5});
    pointer.Press(0, {90, 90});
    NextFrame();
    CHECK(pointer.owner() == PrimaryPointer::Mouse);

    pointer.Move(PrimaryPointer::Mouse, {25, 5});
    pointer.ReleaseHeld();
    Frame released = NextFrame();
    CHECK(released.up);
    // ReleaseHeld takes no position; the release happens where the mouse last moved, at x = 25.
    CHECK(released.position.x == 25);
    // With nothing held, a second call must not report another release.
    pointer.ReleaseHeld();
    CHECK_FALSE(NextFrame().up);
}
