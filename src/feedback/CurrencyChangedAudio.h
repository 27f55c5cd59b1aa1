#pragma once
// Plays once per change of the currency balance (a CurrencySavable or a class derived from it);
// changes of any other savable play nothing.
#include "src/core/events/SavableChanged.h"
#include "src/feedback/EventAudio.h"

class CurrencyChangedAudio final : public EventAudio<SavableChanged> {
protected:
    bool ShouldPlay(const SavableChanged& e) const override;
};
