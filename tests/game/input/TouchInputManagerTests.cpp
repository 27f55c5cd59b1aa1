// Taps, holds and swipes of the primary pointer, on a 1080 x 1920 screen.
#include <doctest/doctest.h>

#include "engine/core/Time.h"
#include "game/input/InputFixture.h"

using engine::Vector2;
using Lines = std::vector<std::string>;
using testing::InputFixture;

TEST_CASE_FIXTURE(InputFixture,
                  "a press starts tap, hold and swipe in that order, the release ends only the hold") {
    Press({500, 500});
    CHECK(Take() == Lines{"tap 500,500", "hold-start 500,500", "swipe-start 500,500"});
    // Two idle frames and the release frame make three, which at 60 per second gives the 0.050
    // below.
    Frames(2);
    CHECK(Take().empty());
    Release({500, 500});
    CHECK(Take() == Lines{"hold-end 500,500 0.050"});
}

TEST_CASE_FIXTURE(InputFixture, "a swipe ends while held once it travels more than a tenth of the width") {
    // In the diagonal case neither extent reaches 108, but the straight distance for 77,77 is
    // about 108.9, so the swipe ends.
    struct Case {
        Vector2 travel;
        bool ends;
    };
    // A tenth of 1080 is 108, measured straight, whichever the direction.
    for (Case c : {Case{{108, 0}, false}, Case{{109, 0}, true}, Case{{0, -108}, false}, Case{{0, -109}, true},
                   Case{{77, 77}, true}}) {
        CAPTURE(c.travel.x);
        CAPTURE(c.travel.y);
        Press({500, 500});
        // Drops the three lines of the press, so the next Take() shows only what the move caused.
        Take();
        MoveTo(Vector2{500, 500} + c.travel);
        Lines seen = Take();
        CHECK(seen.size() == (c.ends ? 1u : 0u));
        // Further travel on the same press starts nothing new.
        MoveTo({900, 1500});
        Lines later = Take();
        // This long move ends a swipe that was still running. One that has ended already stays
        // ended, so exactly one swipe-end comes per press.
        CHECK(later.size() == (c.ends ? 0u : 1u));
        Release({900, 1500});
        Lines released = Take();
        REQUIRE(released.size() == 1);
        CHECK(released[0].starts_with("hold-end"));
    }
}

TEST_CASE_FIXTURE(InputFixture, "the larger extent gives the direction, equal extents count as vertical") {
    struct Case {
        Vector2 travel;
        const char* direction;
    };
    for (Case c : {Case{{200, 200}, "Up"}, Case{{201, 200}, "Right"}, Case{{-201, 200}, "Left"},
                   Case{{-200, -200}, "Down"}, Case{{0, -150}, "Down"}}) {
        CAPTURE(c.direction);
        Press({500, 500});
        MoveTo(Vector2{500, 500} + c.travel);
        Release(Vector2{500, 500} + c.travel);
        Lines seen = Take();
        // Tap, hold-start, swipe-start, swipe-end and hold-end, which puts the swipe-end at
        // position 3.
        REQUIRE(seen.size() == 5);
        CHECK(seen[3] ==
              "swipe-end " + std::string(c.direction) + " 500,500 " + At(Vector2{500, 500} + c.travel));
    }
    // Without travel both extents are zero, hence equal and vertical, and with no upward part the
    // result is Down.
    CHECK(TouchInputManager::CalculateSwipeDirection({3, 3}, {3, 3}) == SwipeDirection::Down);
}

TEST_CASE_FIXTURE(InputFixture, "a hold counts unscaled time, also while the game is paused") {
    for (float timeScale : {1.0f, 0.0f}) {
        CAPTURE(timeScale);
        engine::Time::timeScale = timeScale;
        Press({300, 300});
        Take();
        // Two seconds: 119 frames held, then the release frame.
        Frames(119);
        // 119 frames and the release frame make 120, two seconds at 60 per second. A time scale of
        // 0 gives the same duration.
        Release({300, 300});
        CHECK(Take() == Lines{"hold-end 300,300 2.000"});
    }
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::timeScale = 1;
}

TEST_CASE_FIXTURE(InputFixture,
                  "IsOverUI: the press position for taps and holds, for a swipe its start, else its end") {
    // UI over the lower-left quarter of the screen.
    MakeImage("Panel", MakeCanvas(), {0, 0}, {540, 960});
    Press({100, 100});
    CHECK(Take() == Lines{"tap 100,100 ui", "hold-start 100,100 ui", "swipe-start 100,100 ui"});
    MoveTo({900, 400});
    Release({900, 400});
    // The swipe began on the panel and keeps the mark although it ended outside. The hold-end,
    // released outside, carries none.
    CHECK(Take() == Lines{"swipe-end Right 100,100 900,400 ui", "hold-end 900,400 0.033"});

    // Starts outside the panel and ends on it: the end alone is enough for the mark.
    Press({800, 1500});
    MoveTo({100, 100});
    Release({100, 100});
    Lines seen = Take();
    REQUIRE(seen.size() == 5);
    CHECK(seen[3] == "swipe-end Down 800,1500 100,100 ui");

    // Both ends lie outside the panel, to the right of its edge at 540, so no mark appears.
    Press({800, 1500});
    MoveTo({800, 1000});
    Release({800, 1000});
    seen = Take();
    REQUIRE(seen.size() == 5);
    CHECK(seen[3] == "swipe-end Down 800,1500 800,1000");
}

TEST_CASE_FIXTURE(
    InputFixture,
    "a press and release between two frames ends its hold at once, so the next press holds anew") {
    Tap({400, 400});
    // Here the hold-end comes before the swipe-start, and its duration is zero because press and
    // release fall in the same frame.
    CHECK(Take() ==
          Lines{"tap 400,400", "hold-start 400,400", "hold-end 400,400 0.000", "swipe-start 400,400"});
    // Anything raised late in these idle frames would show up in the next Take() and fail it.
    Frames(3);
    Press({600, 600});
    CHECK(Take() == Lines{"tap 600,600", "hold-start 600,600", "swipe-start 600,600"});
    Release({600, 600});
    CHECK(Take() == Lines{"hold-end 600,600 0.017"});
}

TEST_CASE_FIXTURE(InputFixture, "the back key raises one EscapeClicked per press") {
    engine::Input::FeedBack();
    Frames(1);
    CHECK(Take() == Lines{"escape"});
    // Frames without new input raise nothing, so one press is not repeated.
    Frames(3);
    CHECK(Take().empty());
    engine::Input::FeedBack();
    Frames(1);
    engine::Input::FeedBack();
    Frames(1);
    CHECK(Take() == Lines{"escape", "escape"});
}
