/*
 * Puts canvas groups straight into a resting state, or adds their entrance to a sequence the
 * caller owns. The insert methods animate from whatever scale or alpha the group has at that time,
 * so hiding it first, as SetShown does with false, is what makes the entrance visible. Empty
 * references are skipped throughout, so a screen may leave a group out.
 */
#include "src/ui/panels/ButtonGroupEntrance.h"

#include <initializer_list>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

void ButtonGroupEntrance::SetBlocking(const Ref<CanvasGroup>& group, bool blocks) {
    if (CanvasGroup* g = group.get()) g->blocksRaycasts = blocks;
}

void ButtonGroupEntrance::SetScale(const Ref<CanvasGroup>& group, float scale) {
    if (CanvasGroup* g = group.get()) g->transform()->SetLocalScale(Vector3{scale, scale, scale});
}

void ButtonGroupEntrance::SetAlpha(const Ref<CanvasGroup>& group, float alpha) {
    if (CanvasGroup* g = group.get()) g->alpha = alpha;
}

void ButtonGroupEntrance::SetShown(const Ref<CanvasGroup>& growA, const Ref<CanvasGroup>& growB,
                                   const Ref<CanvasGroup>& fade, bool shown) {
    // One number serves as the scale of the growing groups and the alpha of the fading one.
    const float size = shown ? 1.0f : 0.0f;
    for (const Ref<CanvasGroup>* grown : {&growA, &growB}) {
        SetBlocking(*grown, shown);
        SetScale(*grown, size);
    }
    SetBlocking(fade, shown);
    SetAlpha(fade, size);
}

void ButtonGroupEntrance::InsertGrow(Sequence& sequence, float at, float duration,
                                     const Ref<CanvasGroup>& group) {
    CanvasGroup* g = group.get();
    if (!g) return;
    sequence.Insert(at, Tween::Scale(g->transform(), 1.0f, duration).SetEase(Ease::OutBack));
    // With at 0.5 and duration 0.25 the group takes touches from 0.75 on the sequence's clock. The
    // lambda holds its own copy of the Ref, since the parameter is gone by then.
    sequence.InsertCallback(at + duration, [group] { SetBlocking(group, true); });
}

void ButtonGroupEntrance::InsertFadeIn(Sequence& sequence, float at, float duration,
                                       const Ref<CanvasGroup>& group) {
    CanvasGroup* g = group.get();
    if (!g) return;
    // Both lambdas go through the Ref because the group may be destroyed while the sequence runs:
    // the getter then gives 0 and the setter does nothing.
    Tween fade = Tween::To([group] { return group ? group->alpha : 0.0f; },
                           [group](float a) { SetAlpha(group, a); }, 1.0f, duration)
                     .SetTarget(g);
    sequence.Insert(at, fade);
    sequence.InsertCallback(at + duration, [group] { SetBlocking(group, true); });
}
