/*
 * A request only stores its placement name, and the later click sends that name back in
 * AdFinished, so listeners that compare names, such as GainCurrencyButton, recognise the answer as
 * theirs.
 */
#include "src/ads/FakeAdButton.h"

#include "src/core/events/AdFinished.h"
#include "src/core/events/AdRequested.h"
#include "src/ui/meta/ButtonBinding.h"

void FakeAdButton::Awake() {
    AdRequested::AddListener<&FakeAdButton::OnAdRequested>(this);
    subscribed = true;
    ButtonBinding::Bind<&FakeAdButton::OnClick>(this);
}

void FakeAdButton::OnDestroy() {
    if (subscribed) AdRequested::RemoveListener<&FakeAdButton::OnAdRequested>(this);
    subscribed = false;
}

void FakeAdButton::OnAdRequested(const AdRequested& e) {
    sourceId = e.SourceId;
}

void FakeAdButton::OnClick() {
    AdFinished::Raise(adType, adResult, sourceId);
}
