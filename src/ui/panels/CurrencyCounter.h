#pragma once
// Shows the saved currency balance and counts to every new balance.
#include "src/ui/panels/Counter.h"

class SavableChanged;

class CurrencyCounter : public Counter {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSavableChanged(const SavableChanged& e);
    bool subscribed = false;
};
