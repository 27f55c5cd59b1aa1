/*
 * Collects the animations once, then passes Play and Stop on to each that still exists, after
 * setting its own playing flag.
 */
#include "src/ui/meta/UICompositeAnimation.h"

#include "engine/core/GameObject.h"

void UICompositeAnimation::Awake() {
    animations.clear();
    // The search covers this object too and so finds this component; kept in the list, it would
    // make Play call itself without end.
    for (UIAnimation* animation : gameObject()->GetComponentsInChildren<UIAnimation>(true))
        if (animation != this) animations.emplace_back(animation);
}

void UICompositeAnimation::Play() {
    UIAnimation::Play();
    for (const auto& animation : animations)
        if (UIAnimation* a = animation.get()) a->Play();
}

void UICompositeAnimation::Stop() {
    UIAnimation::Stop();
    for (const auto& animation : animations)
        if (UIAnimation* a = animation.get()) a->Stop();
}
