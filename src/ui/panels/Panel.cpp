/*
 * Turns Show and Hide into one tween sequence that ends in OnShow or OnHide. Both first finish the
 * sequence still running, then prepare the content group and call Animate, which moves alpha and
 * scale together. The shown and showing flags change at the call itself, while pointer input and
 * the content's active state follow the hooks at the animation's end.
 */
#include "src/ui/panels/Panel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/EscapeClicked.h"

using namespace engine;

Panel::Panel() {
    all.push_back(this);
}

Panel::~Panel() {
    // All() hands out raw pointers, so a panel must leave the list before its memory goes.
    std::erase(all, this);
}

void Panel::Start() {
    Hide(false);
}

void Panel::OnDestroy() {
    if (escapeSubscribed) EscapeClicked::RemoveListener<&Panel::HandleEscape>(this);
    escapeSubscribed = false;
    animationSequence.Kill();
}

void Panel::ListenToEscape() {
    // A second subscription would handle one key press twice.
    if (escapeSubscribed) return;
    EscapeClicked::AddListener<&Panel::HandleEscape>(this);
    escapeSubscribed = true;
}

void Panel::Show(bool shouldAnimate) {
    shown = true;
    showing = true;
    // This must come before the content is activated: a pending OnHide runs here and deactivates
    // the content again.
    CompleteRunningAnimation();
    CanvasGroup* group = content.get();
    if (!group) {
        Log::Error(ClassName(), gameObject()->name + " has no content to show");
        return;
    }
    group->gameObject()->SetActive(true);
    // An effect that is switched off starts at its final value, so its tween has nothing to
    // change.
    group->alpha = useFadeAnimation ? 0.0f : 1.0f;
    group->blocksRaycasts = false;
    group->transform()->SetLocalScale(useScaleAnimation ? Vector3::Zero() : Vector3::One());
    Animate(1, 1, Ease::OutBack, shouldAnimate, true);
}

void Panel::Hide(bool shouldAnimate) {
    showing = false;
    CompleteRunningAnimation();
    CanvasGroup* group = content.get();
    if (!group) {
        Log::Error(ClassName(), gameObject()->name + " has no content to hide");
        return;
    }
    group->blocksRaycasts = false;
    Animate(useFadeAnimation ? 0.0f : 1.0f, useScaleAnimation ? 0.0f : 1.0f, Ease::InBack, shouldAnimate,
            false);
}

// The pending OnShow or OnHide of the previous animation runs now, before the next one starts.
void Panel::CompleteRunningAnimation() {
    if (animationSequence.IsActive()) animationSequence.Complete(true);
}

void Panel::Animate(float alpha, float scale, Ease ease, bool shouldAnimate, bool toShown) {
    CanvasGroup* group = content.get();
    // A duration of 0 still builds the sequence, so callers get the hook the same way with and
    // without animation.
    const float duration = shouldAnimate ? animationDuration : 0.0f;
    Ref<CanvasGroup> target = group;
    Tween fade = Tween::To([target] { return target ? target->alpha : 0.0f; },
                           [target](float a) {
                               if (CanvasGroup* g = target.get()) g->alpha = a;
                           },
                           alpha, duration)
                     .SetTarget(group);
    Tween grow = Tween::Scale(group->transform(), scale, duration).SetEase(ease, scaleOvershoot);
    Ref<Panel> self = this;
    // Both tweens start at 0 and have the same length; the appended callback runs after them, when
    // alpha and scale have reached their targets.
    animationSequence = Sequence::Create()
                            .Insert(0, fade)
                            .Insert(0, grow)
                            .AppendCallback([self, toShown] {
                                if (Panel* panel = self.get()) toShown ? panel->OnShow() : panel->OnHide();
                            })
                            .SetTarget(this);
}

void Panel::OnEscapeClicked(const EscapeClicked&) {
    // The flag is already set during the show animation, so the back key works before the content
    // takes pointer hits.
    if (showing) BackToHomeRequested::Raise();
}

void Panel::OnShow() {
    if (CanvasGroup* group = content.get()) group->blocksRaycasts = true;
}

void Panel::OnHide() {
    if (CanvasGroup* group = content.get()) group->gameObject()->SetActive(false);
}
