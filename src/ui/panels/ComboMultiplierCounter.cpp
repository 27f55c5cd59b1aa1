/*
 * Passes each new multiplier to a child counter and switches its own object on or off to match.
 * The listeners live from Awake to OnDestroy and not from enable to disable, because the event
 * that brings the object back arrives while it is inactive.
 */
#include "src/ui/panels/ComboMultiplierCounter.h"

#include "engine/core/GameObject.h"
#include "src/core/events/ComboMultiplierChanged.h"
#include "src/core/events/LevelStarted.h"
#include "src/ui/panels/Counter.h"

void ComboMultiplierCounter::Awake() {
    // The argument includes inactive children, so a counter that starts out hidden is found too.
    counterRef = GetComponentInChildren<Counter>(true);
    ComboMultiplierChanged::AddListener<&ComboMultiplierCounter::OnComboMultiplierChanged>(this);
    LevelStarted::AddListener<&ComboMultiplierCounter::OnLevelStarted>(this);
    subscribed = true;
}

void ComboMultiplierCounter::OnDestroy() {
    if (!subscribed) return;
    ComboMultiplierChanged::RemoveListener<&ComboMultiplierCounter::OnComboMultiplierChanged>(this);
    LevelStarted::RemoveListener<&ComboMultiplierCounter::OnLevelStarted>(this);
    subscribed = false;
}

void ComboMultiplierCounter::OnComboMultiplierChanged(const ComboMultiplierChanged& e) {
    Present(e.ComboMultiplier, e.ComboMultiplier);
}

void ComboMultiplierCounter::OnLevelStarted(const LevelStarted&) {
    // Multiplier 1 hides the object, so the counter takes the 0 at once; a following multiplier of
    // 2 then counts up from 0.
    Present(1, 0);
}

// Visibility first, so a counter that just became hidden changes at once instead of animating.
void ComboMultiplierCounter::Present(int multiplier, int value) {
    gameObject()->SetActive(multiplier > 1);
    if (Counter* c = counterRef.get()) c->Set(value);
}

Counter* ComboMultiplierCounter::counter() const {
    return counterRef.get();
}
