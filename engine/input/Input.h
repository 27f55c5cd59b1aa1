#pragma once
// The primary pointer (first touch or left mouse button) and the back key, as seen this frame.
// A platform backend or a script feeds raw changes in with the Feed* calls at any time; the
// Input frame system turns them into this frame's state once per frame, before Update.
// Positions are screen pixels, y up from the bottom-left.
#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
public:
    // This frame's state.
    static bool GetPointerDown() { return pointerDown; }
    static bool GetPointer() { return pointerHeld; }
    static bool GetPointerUp() { return pointerUp; }
    static Vector2 PointerPosition() { return pointerPosition; }
    static bool GetBackDown() { return backDown; }
    // Pointer delta since the last frame, in pixels.
    static Vector2 PointerDelta() { return pointerDelta; }

    // Raw events from the platform or a script; several may arrive between two frames.
    static void FeedPointerPress(Vector2 position);
    static void FeedPointerMove(Vector2 position);
    static void FeedPointerRelease(Vector2 position);
    static void FeedBack();

    // Applies what was fed since the last frame. Called by InputSystem; public for tests.
    static void BeginFrame();
    static void Reset();

private:
    enum class Kind : std::uint8_t { Press, Move, Release, Back };
    struct Pending {
        Kind kind;
        Vector2 position;
    };
    static inline std::vector<Pending> pending;
    static inline bool pointerDown = false, pointerHeld = false, pointerUp = false, backDown = false;
    static inline Vector2 pointerPosition;
    static inline Vector2 pointerDelta;
};

// Hooks Input into the frame at the input phase.
class InputSystem : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Input; }
    void Input() override { engine::Input::BeginFrame(); }
    void Reset() override { engine::Input::Reset(); }
};

} // namespace engine
