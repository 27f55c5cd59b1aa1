#pragma once
// Picks the primary pointer out of several fingers and a mouse, for backends that see them all
// (the browser). The first finger down, or the left mouse button while no finger is down, owns the
// pointer until it lifts; every other finger is ignored meanwhile, so a second finger never makes
// the pointer jump. A finger that lands while another owns the pointer does not take over when the
// owner lifts: it would jump the pointer across the screen mid-drag. What the owner does is fed to
// engine::Input.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

class PrimaryPointer {
public:
    // Touch identifiers are never negative; the mouse takes this one.
    static constexpr std::int64_t Mouse = -1;

    void Press(std::int64_t id, Vector2 position);
    void Move(std::int64_t id, Vector2 position);
    void Release(std::int64_t id, Vector2 position);
    // Lets go at the last position (the page went away, the browser cancelled the touches).
    void ReleaseHeld();

    bool held() const { return owned; }
    std::int64_t owner() const { return ownerId; }

private:
    bool owned = false;
    std::int64_t ownerId = 0;
    Vector2 last;
};

} // namespace engine
