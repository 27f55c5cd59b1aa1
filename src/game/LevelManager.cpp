#include "src/game/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelSpawned.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelTransitionStarted.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/game/CustomLevel.h"

namespace {

// What the progression remembers across scene loads.
struct Memory {
    // Custom level indices, oldest first; never longer than the avoided count.
    std::vector<int> played;
    // The level index of the last pick and the level it picked.
    int levelIndex = -1;
    engine::Ref<CustomLevel> level;
};

Memory& Remembered() {
    static Memory memory;
    return memory;
}

// A negative designer value can never be meant: it is refused like one at or past the limit.
int CheckedCount(int proposedValue, int limit, std::string_view warningInfo) {
    return LevelManager::CheckValueAndAssign(proposedValue < 0 ? limit : proposedValue, limit, 0,
                                             warningInfo);
}

int TruncatedToInt(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(value)), -2147483648.0, 2147483647.0));
}

} // namespace

int LevelManager::CheckValueAndAssign(int proposedValue, int limit, int alternateValue,
                                      std::string_view warningInfo) {
    const int result = proposedValue < limit ? proposedValue : alternateValue;
    if (result != proposedValue) {
        std::string warning(warningInfo);
        if (std::size_t at = warning.find("{0}"); at != std::string::npos)
            warning.replace(at, 3, std::to_string(alternateValue));
        engine::Log::Warning(warning);
    }
    return result;
}

void LevelManager::Awake() {
    LevelTransitionStarted::AddListener<&LevelManager::OnLevelTransitionStarted>(this);
    LevelStartRequested::AddListener<&LevelManager::OnLevelStartRequested>(this);
    LevelFinished::AddListener<&LevelManager::OnLevelFinished>(this);
    subscribed = true;
}

void LevelManager::Start() {
    Validate();
    Cleanup();
    Spawn();
}

void LevelManager::OnDestroy() {
    if (!subscribed) return;
    LevelTransitionStarted::RemoveListener<&LevelManager::OnLevelTransitionStarted>(this);
    LevelStartRequested::RemoveListener<&LevelManager::OnLevelStartRequested>(this);
    LevelFinished::RemoveListener<&LevelManager::OnLevelFinished>(this);
    subscribed = false;
}

// Once per scene load, whoever asks first: the builder may ask before this component starts.
void LevelManager::Validate() {
    if (validated) return;
    validated = true;
    const int count = static_cast<int>(customLevels.size());
    usedMinRandomLevel =
        CheckedCount(minRandomLevel, count, "[LevelManager] Min Random Level changed to {0}!");
    usedPlayedLevelsSize = CheckedCount(playedLevelsSize, count - usedMinRandomLevel,
                                        "[LevelManager] Played Levels Size changed to {0}!");
}

int LevelManager::UsedMinRandomLevel() {
    Validate();
    return usedMinRandomLevel;
}

int LevelManager::UsedPlayedLevelsSize() {
    Validate();
    return usedPlayedLevelsSize;
}

void LevelManager::Cleanup() {
    if (engine::GameObject* current = currentLevelInstance.get()) engine::DestroyImmediate(current);
    currentLevelInstance = nullptr;
}

void LevelManager::Spawn() {
    LoadLevel(GameState::Default().Get<LevelIndexSavable>()->value());
}

void LevelManager::LoadLevel(int lvlIndex) {
    if (CustomLevel* level = LevelFor(lvlIndex)) LoadAsset(*level);
}

void LevelManager::LoadAsset(CustomLevel& customLevel) {
    // The track builder lays a level without an object of its own; nothing is spawned here.
    if (!customLevel.levelPrefab) return;
    engine::Transform* made = engine::Instantiate(customLevel.levelPrefab);
    if (!made) return;
    currentLevelInstance = made->gameObject();
    LevelSpawned::Raise(&customLevel);
}

int LevelManager::DefinitionIndexFor(int levelIndex) {
    const CustomLevel* level = LevelFor(levelIndex);
    return level ? level->definitionIndex : -1;
}

CustomLevel* LevelManager::LevelFor(int lvlIndex) {
    Memory& memory = Remembered();
    if (repeatLevel)
        if (CustomLevel* last = memory.level.get()) return last;
    if (CustomLevel* test = testLevel.get()) return test;
    if (customLevels.empty()) {
        if (!reportedNoLevels) engine::Log::Error("LevelManager", "You have no level prefabs");
        reportedNoLevels = true;
        return nullptr;
    }
    Validate();
    if (lvlIndex == memory.levelIndex)
        if (CustomLevel* same = memory.level.get(); same && IsListed(same)) return same;
    return Pick(lvlIndex);
}

CustomLevel* LevelManager::Pick(int lvlIndex) {
    const int count = static_cast<int>(customLevels.size());
    // A negative index (a save edited by hand) plays the first level, as the track builder does.
    const int chosen = lvlIndex < 0 ? 0 : lvlIndex < count ? lvlIndex : GetRandomLevel();
    CustomLevel* level = customLevels[static_cast<std::size_t>(chosen)].get();
    if (!level) {
        engine::Log::Error("LevelManager", "custom level " + std::to_string(chosen) + " is missing");
        return nullptr;
    }
    Memory& memory = Remembered();
    memory.played.push_back(chosen);
    const auto keep = static_cast<std::ptrdiff_t>(usedPlayedLevelsSize);
    if (static_cast<std::ptrdiff_t>(memory.played.size()) > keep)
        memory.played.erase(memory.played.begin(), memory.played.end() - keep);
    memory.levelIndex = lvlIndex;
    memory.level = level;
    return level;
}

// One draw among the candidates left, so a pick never loops and costs at most one number of the
// shared generator: the same seed picks the same levels.
int LevelManager::GetRandomLevel() {
    Validate();
    const int count = static_cast<int>(customLevels.size());
    const std::vector<int>& played = Remembered().played;
    // Only the newest entries count: a memory left by a manager that avoided more holds older ones.
    const auto avoided =
        static_cast<std::ptrdiff_t>(std::min(played.size(), static_cast<std::size_t>(usedPlayedLevelsSize)));
    auto recent = [&](int level) {
        return std::find(played.end() - avoided, played.end(), level) != played.end();
    };
    int candidates = 0;
    for (int level = usedMinRandomLevel; level < count; ++level)
        candidates += recent(level) ? 0 : 1;
    // Without a choice nothing is drawn, so the other users of the generator see the same numbers.
    int nth = candidates > 1 ? engine::Random::Range(0, candidates) : 0;
    for (int level = usedMinRandomLevel; level < count; ++level)
        if (!recent(level) && nth-- == 0) return level;
    return usedMinRandomLevel;
}

void LevelManager::StartLevel(int levelIndex) {
    const float at = static_cast<float>(levelIndex);
    const float difficulty = difficultyCurve.Evaluate(at);
    LevelStarted::Raise(levelIndex, TruncatedToInt(requiredProgressCurve.Evaluate(at)),
                        std::isnan(difficulty) ? 0.0f : std::clamp(difficulty, 0.0f, 1.0f));
}

bool LevelManager::IsListed(const CustomLevel* level) const {
    return std::any_of(customLevels.begin(), customLevels.end(),
                       [level](const engine::Ref<CustomLevel>& listed) { return listed.get() == level; });
}

const std::vector<int>& LevelManager::PlayedLevels() {
    return Remembered().played;
}

void LevelManager::ForgetPlayedLevels() {
    Remembered() = Memory{};
}

void LevelManager::OnLevelTransitionStarted(const LevelTransitionStarted&) {
    Cleanup();
    Spawn();
}

void LevelManager::OnLevelStartRequested(const LevelStartRequested& e) {
    if (announcesLevelStart) StartLevel(e.Index);
}

void LevelManager::OnLevelFinished(const LevelFinished& e) {
    repeatLevel = e.LevelResult != LevelResult::Completed;
}
