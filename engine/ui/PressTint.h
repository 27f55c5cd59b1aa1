#pragma once
// How a control shows that a finger is on it: its graphic's colour is multiplied by `tint` from
// the press to the release. The release gives the graphic its own colour back, unless something
// assigned it another colour in between, which is then kept.
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Graphic;

class PressTint {
public:
    Color tint{0.78f, 0.78f, 0.78f, 1};

    void Press(Graphic* graphic);
    void Release();
    bool isPressed() const { return pressed; }

private:
    Ref<Graphic> target;
    Color original;
    Color applied;
    bool pressed = false;
};

} // namespace engine
