#pragma once
// What one row of a module definition holds, decoded from the definition's lists in one place for
// the builder and the built-in player. Row r reads index r of every list; an entry beyond the end
// of a list is absent, which differs from 0 where the field says so.
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "src/level/LevelModuleDefinition.h"

struct LevelRowContent {
    static constexpr int NoLane = -1;

    // The rise from the previous row; absent leaves the row's filler as the template has it.
    std::optional<int> step;
    // Lane masks: bit k marks lane pair k (a mask at or below 0 marks none).
    unsigned holeLanes = 0;
    unsigned speedBoostLanes = 0;
    unsigned rampLanes = 0;
    // The one pair shown, from a number lane + 1 (1 to 4); NoLane for 0 or less and above 4.
    int pickupLane = NoLane;
    int obstacleLane = NoLane;
    // The coin value (a mirrored pair at ±TrackLayout::CoinX); 0 or less: no coins.
    float coin = 0;
    // Absent leaves the template's gate and saws as they are; a gate of 0 or less is hidden.
    std::optional<int> gateHeight;
    std::optional<bool> saws;
    // Point into the definition, which must outlive the content; nullptr when absent.
    const engine::Color* color = nullptr;
    const std::string* label = nullptr;

    bool HasCoins() const { return coin > 0; }

    static LevelRowContent Decode(const LevelModuleDefinition& definition, int row);
};
