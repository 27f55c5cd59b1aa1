#pragma once
// Plays the animations below it one at a time, each play the next in turn, so a burst of plays
// (coins taken one after another) lets every flight finish instead of cutting the last one off.
// Stop stops them all.
#include <cstddef>

#include "src/ui/meta/UICompositeAnimation.h"

class UIRoundRobinAnimation : public UICompositeAnimation {
public:
    void Play() override;

    std::size_t NextIndex() const { return next; }

private:
    std::size_t next = 0;
};
