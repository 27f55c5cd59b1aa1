/*
 * Binds the click in Awake and reads sceneIndex only when clicked, so a value set in between is
 * the one loaded.
 */
#include "src/ui/meta/LoadSceneButton.h"

#include "engine/core/Runtime.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/ui/meta/ButtonBinding.h"

void LoadSceneButton::Awake() {
    ButtonBinding::Bind<&LoadSceneButton::OnClick>(this);
}

void LoadSceneButton::OnClick() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
    engine::Runtime::LoadScene(sceneIndex);
}
