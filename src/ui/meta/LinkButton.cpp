/*
 * Turns a click into opening an address supplied by the subclass. Address() is asked on each click
 * and not in Awake, so the value current at that moment is used.
 */
#include "src/ui/meta/LinkButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "src/feedback/FeedbackEventManager.h"

void LinkButton::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(ClassName(), gameObject()->name + " has no Button to open its address with");
        return;
    }
    engine::Ref<LinkButton> self = this;
    button->onClick.AddListener([self] {
        if (LinkButton* link = self.get()) link->Open();
    });
}

bool LinkButton::Open() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
    const StringVariable* address = Address();
    // A missing variable and an empty value are treated alike: the opener is not called. The click
    // listener ignores the result, which serves direct callers of Open.
    if (!address || address->Value.empty()) {
        engine::Log::Error(ClassName(), "no address is set to open");
        return false;
    }
    return engine::Application::OpenURL(address->Value);
}
