/*
 * Turns pointer and key input into a list of text lines, so that a test can check the kind, order
 * and content of events with one comparison. Press(), MoveTo() and Release() each feed one input
 * and run one frame, in which the managers react and raise their events. The On... handlers append
 * to `seen` in the order the events arrive, and Take() hands the lines over and empties the list.
 * As each step costs a frame, the number of calls also sets the hold durations.
 */
#pragma once
// The UI fixture on a 1080 x 1920 portrait screen with a TouchInputManager and an EscapeManager,
// and a journal of the input events they raise, one line each:
//   "tap 500,500 ui", "hold-start ...", "hold-end 500,500 2.000", "swipe-start ...",
//   "swipe-end Up 500,500 700,700 ui", "escape" (" ui" only when IsOverUI is true).
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "src/core/events/EscapeClicked.h"
#include "src/core/events/HoldEndDetected.h"
#include "src/core/events/HoldStartDetected.h"
#include "src/core/events/SwipeEndDetected.h"
#include "src/core/events/SwipeStartDetected.h"
#include "src/core/events/TapDetected.h"
#include "src/core/input/EscapeManager.h"
#include "src/core/input/TouchInputManager.h"

namespace testing {

struct InputFixture : UiFixture {
    std::vector<std::string> seen;

    InputFixture() {
        // Set before the managers are created; the distance that ends a swipe depends on the
        // screen width.
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject::Create("TouchInputManager")->AddComponent<TouchInputManager>();
        engine::GameObject::Create("EscapeManager")->AddComponent<EscapeManager>();
        TapDetected::AddListener<&InputFixture::OnTap>(this);
        HoldStartDetected::AddListener<&InputFixture::OnHoldStart>(this);
        HoldEndDetected::AddListener<&InputFixture::OnHoldEnd>(this);
        SwipeStartDetected::AddListener<&InputFixture::OnSwipeStart>(this);
        SwipeEndDetected::AddListener<&InputFixture::OnSwipeEnd>(this);
        EscapeClicked::AddListener<&InputFixture::OnEscape>(this);
    }
    // Mirrors the constructor. An event left registered would call into a destroyed fixture.
    ~InputFixture() {
        TapDetected::RemoveListener<&InputFixture::OnTap>(this);
        HoldStartDetected::RemoveListener<&InputFixture::OnHoldStart>(this);
        HoldEndDetected::RemoveListener<&InputFixture::OnHoldEnd>(this);
        SwipeStartDetected::RemoveListener<&InputFixture::OnSwipeStart>(this);
        SwipeEndDetected::RemoveListener<&InputFixture::OnSwipeEnd>(this);
        EscapeClicked::RemoveListener<&InputFixture::OnEscape>(this);
    }
    // The listeners are bound to this address. A copy would receive no events, and its destructor
    // would remove listeners it never added.
    InputFixture(const InputFixture&) = delete;
    InputFixture& operator=(const InputFixture&) = delete;

    // What was raised since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        // The swap takes the lines and leaves `seen` empty in one step, so a line is reported
        // once.
        lines.swap(seen);
        return lines;
    }

    // The frame run here counts towards a hold only from the next one: Press() followed directly
    // by Release() lasts one frame, 0.017 s.
    static void Press(engine::Vector2 at) {
        engine::Input::FeedPointerPress(at);
        Frames(1);
    }
    static void MoveTo(engine::Vector2 at) {
        engine::Input::FeedPointerMove(at);
        Frames(1);
    }
    static void Release(engine::Vector2 at) {
        engine::Input::FeedPointerRelease(at);
        Frames(1);
    }

    static std::string At(engine::Vector2 p) {
        char text[48];
        // %g drops trailing zeros, so whole coordinates print as "500,500".
        std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
        return text;
    }
    // The space belongs to the marker, so a line without it has no trailing blank.
    static std::string Ui(bool over) { return over ? " ui" : ""; }

    void OnTap(const TapDetected& e) { seen.push_back("tap " + At(e.Position) + Ui(e.IsOverUI)); }
    void OnHoldStart(const HoldStartDetected& e) {
        seen.push_back("hold-start " + At(e.Position) + Ui(e.IsOverUI));
    }
    void OnHoldEnd(const HoldEndDetected& e) {
        char duration[24];
        // Three decimals tell single frames apart at 60 per second: 0.017, 0.033, 0.050.
        std::snprintf(duration, sizeof duration, " %.3f", e.Duration);
        seen.push_back("hold-end " + At(e.Position) + duration + Ui(e.IsOverUI));
    }
    void OnSwipeStart(const SwipeStartDetected& e) {
        seen.push_back("swipe-start " + At(e.Position) + Ui(e.IsOverUI));
    }
    void OnSwipeEnd(const SwipeEndDetected& e) {
        seen.push_back("swipe-end " + std::string(ToString(e.Direction)) + " " + At(e.StartPosition) + " " +
                       At(e.EndPosition) + Ui(e.IsOverUI));
    }
    void OnEscape(const EscapeClicked&) { seen.push_back("escape"); }
};

} // namespace testing
