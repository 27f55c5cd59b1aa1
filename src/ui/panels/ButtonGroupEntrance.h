#pragma once
// The entrance of an offer's buttons, shared by the end-of-level screens: each button sits on its
// own group, which grows it (or fades it) and decides whether it takes touches.
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
}

class ButtonGroupEntrance {
public:
    static void SetBlocking(const engine::Ref<engine::CanvasGroup>& group, bool blocks);
    static void SetScale(const engine::Ref<engine::CanvasGroup>& group, float scale);
    static void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha);

    // The offer's usual three groups all at rest: two that grow in and one that fades in, either
    // untouchable and out of sight or touchable at full size.
    static void SetShown(const engine::Ref<engine::CanvasGroup>& growA,
                         const engine::Ref<engine::CanvasGroup>& growB,
                         const engine::Ref<engine::CanvasGroup>& fade, bool shown);

    // Scales the group to full size with an overshoot over duration from at; touchable once grown.
    static void InsertGrow(engine::Sequence& sequence, float at, float duration,
                           const engine::Ref<engine::CanvasGroup>& group);
    // Fades the group in over duration from at; touchable once opaque.
    static void InsertFadeIn(engine::Sequence& sequence, float at, float duration,
                             const engine::Ref<engine::CanvasGroup>& group);
};
