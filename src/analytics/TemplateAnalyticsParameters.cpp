/*
 * Raises one registration per global parameter, each with a function that reads the game state
 * when it is called. Awake filters the collection into unlocks and Start copies that list into the
 * progress function, so Awake has to run first.
 */
#include "src/analytics/TemplateAnalyticsParameters.h"

#include "engine/core/FloatChars.h"
#include "src/core/events/AnalyticsParameterRegistered.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"

void TemplateAnalyticsParameters::Awake() {
    unlocks.clear();
    if (!collection) return;
    // Empty references and collectibles of type None are left out here, so they do not count
    // towards the total either.
    for (const auto& ref : *collection)
        if (const Collectible* collectible = ref.get();
            collectible && collectible->Type() != CollectibleType::None)
            unlocks.push_back(ref);
}

void TemplateAnalyticsParameters::Start() {
    AnalyticsParameterRegistered::Raise(
        "Currency", [] { return std::to_string(GameState::Default().Get<CurrencySavable>()->value()); });
    AnalyticsParameterRegistered::Raise(
        "LevelIndex", [] { return std::to_string(GameState::Default().Get<LevelIndexSavable>()->value()); });
    if (!collection) return;
    // The list itself, not this component: the registration outlives nothing it points to.
    AnalyticsParameterRegistered::Raise("UnlockProgress", [list = unlocks] { return UnlockProgress(list); });
}

std::string TemplateAnalyticsParameters::UnlockProgress(const Collectibles& unlocks) {
    // Keeps the division below from running with a total of 0.
    if (unlocks.empty()) return "NaN";
    auto owned = GameState::Default().Get<CollectionSavable>();
    int unlocked = 0;
    for (const auto& ref : unlocks)
        if (const Collectible* collectible = ref.get();
            collectible && owned->IsUnlocked(collectible->UniqueId()))
            ++unlocked;
    // The casts come before the division: 1 of 4 gives 0.25, where integers would give 0. A
    // reference that has become empty since the list was built still counts in the total, but not
    // as unlocked.
    const float share = static_cast<float>(unlocked) / static_cast<float>(unlocks.size());
    // FloatChars: a point whatever the process's locale says.
    char text[engine::FloatChars::BufferSize];
    return std::string(text, engine::FloatChars::WriteFixed(text, text + sizeof text, share, 2));
}
