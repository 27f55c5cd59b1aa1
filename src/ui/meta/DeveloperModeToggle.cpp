/*
 * Turns a stream of tap events into a hidden switch. OnTapDetected drops taps that miss the
 * element, OnClick compares the time since the last one, and the counter grows or restarts before
 * the saved mode is flipped. The listener added in Awake stays until OnDestroy.
 */
#include "src/ui/meta/DeveloperModeToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "src/core/events/DeveloperPanelRequested.h"
#include "src/core/events/TapDetected.h"
#include "src/core/save/DeveloperModeSavable.h"
#include "src/core/save/GameSettings.h"

void DeveloperModeToggle::Awake() {
    TapDetected::AddListener<&DeveloperModeToggle::OnTapDetected>(this);
    subscribed = true;
}

void DeveloperModeToggle::OnDestroy() {
    if (subscribed) TapDetected::RemoveListener<&DeveloperModeToggle::OnTapDetected>(this);
    subscribed = false;
}

void DeveloperModeToggle::OnTapDetected(const TapDetected& e) {
    if (e.IsOverUI && isActiveAndEnabled() && IsUnder(e.Position)) OnClick();
}

bool DeveloperModeToggle::IsUnder(engine::Vector2 screenPoint) const {
    const engine::EventSystem* events = engine::EventSystem::Current();
    // The top hit may be a child, so the loop climbs its parents; no event system or no hit gives
    // false.
    engine::GameObject* hit = events ? events->RaycastTop(screenPoint) : nullptr;
    for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t == transform()) return true;
    return false;
}

void DeveloperModeToggle::OnClick() {
    const float now = engine::Time::unscaledTime;
    // lastClicked starts at 0, so a first tap at 0.3 s counts as quick, yet it takes the counter
    // from 0 to 1, just as a reset would.
    if (now - lastClicked < timeout)
        IncrementCounter();
    else
        ResetCounter();
    lastClicked = now;
}

void DeveloperModeToggle::IncrementCounter() {
    if (++counter < requiredClicksCount) return;
    counter = 1;
    ToggleDeveloperMode();
}

void DeveloperModeToggle::ToggleDeveloperMode() {
    auto mode = GameSettings::Default().Get<DeveloperModeSavable>();
    mode->SetValue(!mode->value());
    DeveloperPanelRequested::Raise();
}
