/*
 * Binds in Awake, so each click first plays the feedback and then raises the event; no panel is
 * touched directly from here.
 */
#include "src/ui/meta/DeveloperButton.h"

#include "src/core/events/DeveloperPanelRequested.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/ui/meta/ButtonBinding.h"

void DeveloperButton::Awake() {
    ButtonBinding::Bind<&DeveloperButton::OnClick>(this);
}

void DeveloperButton::OnClick() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
    DeveloperPanelRequested::Raise();
}
