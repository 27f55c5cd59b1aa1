#include "src/game/ShippedLevelProgression.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/game/CustomLevel.h"
#include "src/game/LevelManager.h"
#include "src/level/LevelSet.h"

namespace {

// A custom level stands for definition i alone, so assets made for a set fit any set of its length.
const std::vector<std::unique_ptr<CustomLevel>>& LevelsFor(std::size_t count) {
    static std::vector<std::unique_ptr<CustomLevel>> levels;
    if (levels.size() != count) {
        levels.clear();
        for (std::size_t i = 0; i < count; ++i) {
            levels.push_back(std::make_unique<CustomLevel>());
            levels.back()->definitionIndex = static_cast<int>(i);
        }
    }
    return levels;
}

} // namespace

LevelManager* ShippedLevelProgression::Build(const std::shared_ptr<const LevelSet>& levels) {
    auto* manager = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    const int count = levels ? static_cast<int>(levels->levels.size()) : 0;
    for (const auto& level : LevelsFor(static_cast<std::size_t>(count)))
        manager->customLevels.emplace_back(level.get());
    // Two levels left to choose from where the set allows it, so none comes twice in a row.
    manager->minRandomLevel = std::clamp(count - 2, 0, MinRandomLevel);
    manager->playedLevelsSize = std::clamp(count - manager->minRandomLevel - 1, 0, PlayedLevelsSize);
    manager->announcesLevelStart = false;
    return manager;
}
