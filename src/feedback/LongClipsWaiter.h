#pragma once
// Holds back the players of the sound library's long clips (the loops) while those are still to be
// synthesized: from the frame after its own it makes one such clip a frame, so the first frame
// waits on none of them, and once none is left it runs `onReady` (which builds the players) and
// goes. Only the browser, whose clips come from recipes, ever has clips pending.
#include <functional>

#include "engine/core/Behaviour.h"

class LongClipsWaiter : public engine::Behaviour {
public:
    std::function<void()> onReady;

    void Update() override;

private:
    bool ownFrameOver = false;
};
