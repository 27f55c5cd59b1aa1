/*
 * Takes the saved balance without animation on waking, then counts whenever a currency savable
 * reports a change. Counter::Awake has to run before Initialize, which needs the label and format
 * it finds.
 */
#include "src/ui/panels/CurrencyCounter.h"

#include "src/core/events/SavableChanged.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"

namespace {

int SavedCurrency() {
    return GameState::Default().Get<CurrencySavable>()->value();
}

} // namespace

void CurrencyCounter::Awake() {
    Counter::Awake();
    Initialize(SavedCurrency());
    SavableChanged::AddListener<&CurrencyCounter::OnSavableChanged>(this);
    subscribed = true;
}

void CurrencyCounter::OnDestroy() {
    if (subscribed) SavableChanged::RemoveListener<&CurrencyCounter::OnSavableChanged>(this);
    subscribed = false;
    Counter::OnDestroy();
}

void CurrencyCounter::OnSavableChanged(const SavableChanged& e) {
    // The event can carry other savables, which the cast filters out.
    if (dynamic_cast<const CurrencySavable*>(e.Savable.get())) Set(SavedCurrency());
}
