#pragma once
// The built-in player: a tool of the app (--autoplay, --check-levels) and the benchmarks, not a
// part of the game. It plays as a person would: it goes through the screens by clicking their
// buttons (ScreenNavigator), and steers with real pointer drags through the input system: it
// reads the rows ahead (through LevelRowContent, as the builder does), keeps both feet off holes,
// obstacles and saws, spreads under gate bars, and reaches for pickups and coins. Registered
// ahead of the input system, like a script.
//
// Playing through the screens, from the saved level index CarelessFromLevelIndex on, one level in
// CarelessOneIn (drawn from the shared generator at its start) is played carelessly: the player steers into
// the first water it sees, as a person now and then loses, so the revive offer is met too. After that loss it
// plays with care again.
//
// The end screens of a level (summary, revive) are not built yet. Until they are, the player
// stands in for them a little after LevelFinished: it advances the saved level after a win, as
// the summary will, and raises LevelSummaryFinished, or ReviveDeclined after a loss. It does so
// only while no shown panel offers a click: an end screen asks the player something, and a scene
// that has its own is left to it and to the screen table.
#include "app/autoplay/ScreenNavigator.h"
#include "engine/core/FrameSystem.h"
#include "engine/math/Vector2.h"
#include "src/core/events/LevelResult.h"

class CharacterController;
class LevelFinished;
class LevelStarted;
class Stair;

class AutoPlayer : public engine::FrameSystem {
public:
    AutoPlayer();
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Through the screens, as a person starts a level; false: raise LevelStartRequested as soon as
    // the scene has started, for tools that time a level alone (the level check, benchmarks).
    bool startThroughScreens = true;
    // Go on to the next level after the end (false: stay on the ended level, as the level tool wants).
    bool continueAfterEnd = true;
    // From LevelFinished to standing in for the end screens, unscaled seconds: with the home
    // screen's pause, a second or so from one level's end to the next one's start.
    float endScreenSeconds = 0.6f;

    void Input() override;
    void SceneUnloaded() override;
    void Reset() override { SceneUnloaded(); }

    // The split the player aims for with the rows it sees now (exposed for tests).
    static float ChooseSplit(const CharacterController& character, float currentSplit);
    // The split that puts a foot in the first water of the rows just ahead, if there is any.
    static bool FindWaterAhead(const CharacterController& character, float& split);

    static constexpr int CarelessOneIn = 6;
    static constexpr int CarelessFromLevelIndex = 5;

private:
    void StartLevel();
    void Steer(CharacterController& character);
    void ReleasePointer();
    static bool SceneHasEndScreenFor(LevelResult result);
    void StandInForEndScreens();
    void OnLevelFinished(const LevelFinished& e);
    void OnLevelStarted(const LevelStarted& e);
    void DrawCarelessness();

    static constexpr int ReplanFrames = 3;

    ScreenNavigator navigator;
    bool requested = false;
    bool pressing = false;
    bool careless = false;
    bool carelessDrawPending = false;
    float target = 0;
    int framesToReplan = 0;
    engine::Vector2 anchor;
    // The level's end as LevelFinished told it; -1 until then and after the stand-in went on.
    double finishedAt = -1;
    LevelResult finishedResult = LevelResult::Failed;
};
