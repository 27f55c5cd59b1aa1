/*
 * Listens for AdFinished between Awake and OnDestroy and turns an unavailable rewarded ad into a
 * brief panel: OnAdFinished picks the label and shows the panel, and OnShow asks for the hide
 * straight away.
 */
#include "src/ads/AdsMessages.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/core/events/AdFinished.h"

namespace {

void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
    if (engine::Text* text = label.get()) text->gameObject()->SetActive(shown);
}

} // namespace

void AdsMessages::Awake() {
    AdFinished::AddListener<&AdsMessages::OnAdFinished>(this);
    subscribed = true;
}

void AdsMessages::OnDestroy() {
    if (subscribed) AdFinished::RemoveListener<&AdsMessages::OnAdFinished>(this);
    subscribed = false;
    Panel::OnDestroy();
}

void AdsMessages::OnAdFinished(const AdFinished& e) {
    if (e.AdType != AdType::Rewarded) return;
    if (e.AdResult != AdResult::NoConnection && e.AdResult != AdResult::NotReady) return;
    const bool noConnection = e.AdResult == AdResult::NoConnection;
    // Both labels are set on each answer, so one left active by an earlier answer goes off.
    SetShown(noConnectionMessage, noConnection);
    SetShown(notReadyMessage, !noConnection);
    Show(true);
}

void AdsMessages::OnShow() {
    Panel::OnShow();
    Hide(true);
}
