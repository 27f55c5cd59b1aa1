/*
 * Turns a toggle being switched on into a CollectionSectionChanged event for the tab's kind. The
 * toggle found in Awake is given its starting state silently, then listened to.
 */
#include "src/collection/CollectionTab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "src/core/events/CollectionSectionChanged.h"

void CollectionTab::Awake() {
    InitializeToggle();
}

void CollectionTab::InitializeToggle() {
    toggleRef = GetComponentInChildren<engine::Toggle>(true);
    engine::Toggle* t = toggleRef.get();
    if (!t) {
        engine::Log::Error("CollectionTab",
                           gameObject()->name + " has no toggle: its section cannot be opened");
        return;
    }
    // Set before listening: the screen's first section is announced by the panel, not by the tab.
    t->SetIsOnWithoutNotify(type == CollectibleType::Currency);
    // The listener holds a Ref instead of a bare this, so a toggle that outlives its tab finds it
    // empty and does nothing.
    engine::Ref<CollectionTab> self = this;
    t->onValueChanged.AddListener([self](bool isOn) {
        if (CollectionTab* tab = self.get()) tab->OnValueChanged(isOn);
    });
}

void CollectionTab::OnValueChanged(bool isOn) {
    if (isOn) CollectionSectionChanged::Raise(type);
}

engine::Toggle* CollectionTab::toggle() const {
    return toggleRef.get();
}
