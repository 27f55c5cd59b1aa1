#pragma once
// Registers the global analytics parameters that every record carries, valued at each report:
//   "Currency"        the CurrencySavable balance
//   "LevelIndex"      the LevelIndexSavable value (0-based)
//   "UnlockProgress"  unlocked / total over the collection's collectibles that are not of type
//                     None, with two decimals and a point ("0.25"); "NaN" when there are none.
//                     Registered only when the scene gives a collection.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "src/core/types/Collectible.h"

class TemplateAnalyticsParameters : public engine::Behaviour {
public:
    using Collectibles = std::vector<engine::Ref<Collectible>>;

    // Designer data: the game's collection, in its order; none, and no "UnlockProgress" is reported.
    std::optional<Collectibles> collection;

    void Awake() override;
    void Start() override;

    std::string CalculateUnlockProgress() const { return UnlockProgress(unlocks); }
    static std::string UnlockProgress(const Collectibles& unlocks);
    const Collectibles& Unlocks() const { return unlocks; }

private:
    Collectibles unlocks;
};
