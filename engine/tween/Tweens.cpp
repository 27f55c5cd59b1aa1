/*
 * Passes every call straight to the static TweenPool and keeps no state of its own; where a target
 * is given, its Ref is unwrapped to a raw pointer, and the pool's counts return unchanged.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenPool.h"

namespace engine {

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    TweenPool::Update(deltaTime, unscaledDeltaTime);
}
int Tweens::Kill(const Ref<Object>& target, bool complete) {
    return TweenPool::KillTarget(target.get(), complete);
}
int Tweens::KillAll(bool complete) {
    return TweenPool::KillAll(complete);
}
int Tweens::KillOrphans() {
    return TweenPool::KillOrphans();
}
bool Tweens::IsTweening(const Ref<Object>& target) {
    return TweenPool::IsTweening(target.get());
}
int Tweens::ActiveCount() {
    return TweenPool::ActiveCount();
}
void Tweens::Reset() {
    TweenPool::Reset();
}

} // namespace engine
