/*
 * Keeps the object's active state equal to a saved flag. The listener is removed in OnDestroy and
 * not on deactivation, since the hidden object must still hear the change that shows it again.
 */
#include "src/ui/meta/DeveloperModeVisibility.h"

#include "engine/core/GameObject.h"
#include "src/core/events/SavableChanged.h"
#include "src/core/save/DeveloperModeSavable.h"
#include "src/core/save/GameSettings.h"

void DeveloperModeVisibility::Awake() {
    SavableChanged::AddListener<&DeveloperModeVisibility::OnSavableChanged>(this);
    subscribed = true;
}

void DeveloperModeVisibility::OnDestroy() {
    if (subscribed) SavableChanged::RemoveListener<&DeveloperModeVisibility::OnSavableChanged>(this);
    subscribed = false;
}

void DeveloperModeVisibility::DetermineVisibility() {
    gameObject()->SetActive(GameSettings::Default().Get<DeveloperModeSavable>()->value());
}
