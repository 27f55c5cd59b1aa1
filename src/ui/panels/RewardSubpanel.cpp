/*
 * Runs the timed part of a claim for the concrete subpanels and stops it on destruction.
 */
#include "src/ui/panels/RewardSubpanel.h"

#include <utility>

RewardSubpanel::~RewardSubpanel() = default;

void RewardSubpanel::OnDestroy() {
    animationSequence.Kill();
    Panel::OnDestroy();
}

void RewardSubpanel::RunClaimSequence(float duration, std::function<void()> start,
                                      std::function<void()> onComplete) {
    animationSequence.Kill();
    if (start) start();
    animationSequence = engine::Sequence::Create().SetTarget(this);
    animationSequence.InsertCallback(duration, [done = std::move(onComplete)] {
        // An empty onComplete is allowed; calling an empty std::function would throw.
        if (done) done();
    });
}
