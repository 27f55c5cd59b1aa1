/*
 * Filters savable changes by runtime type; a null savable fails the cast and stays silent.
 */
#include "src/feedback/CurrencyChangedAudio.h"

#include "src/core/save/CurrencySavable.h"

bool CurrencyChangedAudio::ShouldPlay(const SavableChanged& e) const {
    return dynamic_cast<const CurrencySavable*>(e.Savable.get()) != nullptr;
}
