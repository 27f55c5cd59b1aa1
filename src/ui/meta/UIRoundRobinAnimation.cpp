/*
 * Each play starts one animation and moves the index on, wrapping to 0 after the last.
 */
#include "src/ui/meta/UIRoundRobinAnimation.h"

void UIRoundRobinAnimation::Play() {
    UIAnimation::Play();
    const auto& all = Animations();
    if (all.empty()) return;
    // Brings the index back into range if the list has become shorter.
    next %= all.size();
    if (UIAnimation* animation = all[next].get()) animation->Play();
    next = (next + 1) % all.size();
}
