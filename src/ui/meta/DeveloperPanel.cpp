/*
 * Shows and hides a screen through events alone. The close button does not hide it directly: it
 * raises BackToHomeRequested, which returns to this panel's own listener and reaches any others
 * too.
 */
#include "src/ui/meta/DeveloperPanel.h"

#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/DeveloperPanelRequested.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/ui/meta/ButtonBinding.h"

void DeveloperPanel::Awake() {
    // With no close button set, Bind returns false and the panel still answers both events.
    ButtonBinding::Bind<&DeveloperPanel::OnCloseDeveloperButtonClicked>(this, closeDeveloperButton.get());
    DeveloperPanelRequested::AddListener<&DeveloperPanel::OnDeveloperPanelRequested>(this);
    BackToHomeRequested::AddListener<&DeveloperPanel::OnBackToHomeRequested>(this);
    subscribed = true;
}

void DeveloperPanel::OnDestroy() {
    if (subscribed) {
        DeveloperPanelRequested::RemoveListener<&DeveloperPanel::OnDeveloperPanelRequested>(this);
        BackToHomeRequested::RemoveListener<&DeveloperPanel::OnBackToHomeRequested>(this);
    }
    subscribed = false;
    // The base teardown runs last, once this class's own listeners are gone.
    Panel::OnDestroy();
}

void DeveloperPanel::OnCloseDeveloperButtonClicked() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
    BackToHomeRequested::Raise();
}
