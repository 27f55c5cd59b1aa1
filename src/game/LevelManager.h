#pragma once
// Decides which level each level index plays, and spawns levels made as whole scene objects:
//   - indices 0 to count - 1 play the custom levels in list order;
//   - every later index plays a random level from minRandomLevel to the last one that is not
//     among the last playedLevelsSize levels loaded, so with a size of 1 or more no level is
//     played twice in a row where there is a choice; the draw comes from the shared generator,
//     so a seeded run picks the same levels again;
//   - the level picked for an index stays that index's level until the index moves, so a lost,
//     left or declined level is played again after the scene reloads;
//   - after a level that ended without being completed, the next spawn in the same scene load
//     loads that level again even if the index has moved.
// One play-through is one load of the game scene, so the recent levels and the last pick are
// class-wide: they outlive the reload (a scene-bound memory would be empty at every pick) and are
// kept in memory only.
//
// The track builder asks DefinitionIndexFor when it wakes, whatever the order of creation, and
// builds the definition of the level picked here. A level without a prefab (the shipped levels)
// spawns nothing, so loading it raises no LevelSpawned. With announcesLevelStart set, a
// LevelStartRequested is answered with a LevelStarted of the curves' progress and difficulty;
// where the stage machine announces the run, it is left off so that every start counts once.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "src/core/assets/ComponentSingleton.h"

class CustomLevel;
class LevelFinished;
class LevelStartRequested;
class LevelTransitionStarted;

class LevelManager : public ComponentSingleton<LevelManager> {
public:
    // Designer data. A test level, when set, is always loaded instead of the list.
    engine::Ref<CustomLevel> testLevel;
    std::vector<engine::Ref<CustomLevel>> customLevels;
    // Level index to the LevelStarted's required progress (truncated) and difficulty (0 to 1).
    engine::AnimationCurve requiredProgressCurve;
    engine::AnimationCurve difficultyCurve;
    // The first level the random choice may return, and how many recent levels it avoids; values
    // that leave the choice no candidate are replaced by 0 with a warning.
    int minRandomLevel = 0;
    int playedLevelsSize = 0;
    bool announcesLevelStart = true;

    // proposedValue when below limit, else alternateValue with warningInfo logged, its "{0}"
    // replaced by alternateValue.
    static int CheckValueAndAssign(int proposedValue, int limit, int alternateValue,
                                   std::string_view warningInfo);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Destroys the spawned level object at once.
    void Cleanup();
    // Loads the level of the saved level index.
    void Spawn();
    void LoadLevel(int lvlIndex);
    // Spawns the level's object and raises LevelSpawned; a level without a prefab spawns nothing.
    void LoadAsset(CustomLevel& customLevel);
    // A uniformly drawn index from the minimum random level on that is not a recent one.
    int GetRandomLevel();
    void StartLevel(int levelIndex);

    // The definition index of the level this index plays (picking it if it is not picked yet);
    // -1 when that level has no definition or there are no levels.
    int DefinitionIndexFor(int levelIndex);

    int UsedMinRandomLevel();
    int UsedPlayedLevelsSize();
    engine::GameObject* CurrentLevelInstance() const { return currentLevelInstance.get(); }
    bool RepeatsLevel() const { return repeatLevel; }

    // The custom level indices loaded most recently, oldest first.
    static const std::vector<int>& PlayedLevels();
    // Forgets the recent levels and the last pick, as a restart of the game does.
    static void ForgetPlayedLevels();

private:
    // The level this index plays: picked, remembered and counted as played unless it was already
    // this index's pick. nullptr when there is none.
    CustomLevel* LevelFor(int lvlIndex);
    CustomLevel* Pick(int lvlIndex);
    void Validate();
    bool IsListed(const CustomLevel* level) const;
    void OnLevelTransitionStarted(const LevelTransitionStarted& e);
    void OnLevelStartRequested(const LevelStartRequested& e);
    void OnLevelFinished(const LevelFinished& e);

    engine::Ref<engine::GameObject> currentLevelInstance;
    bool repeatLevel = false;
    bool validated = false;
    bool reportedNoLevels = false;
    bool subscribed = false;
    int usedMinRandomLevel = 0;
    int usedPlayedLevelsSize = 0;
};
