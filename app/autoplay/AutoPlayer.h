#pragma once
// The built-in player: a tool of the app (--autoplay, --check-levels) and the benchmarks, not a
// part of the game. It starts the level once the game scene has started and steers with real
// pointer drags through the input system, as a person would: it reads the rows ahead (through
// LevelRowContent, as the builder does), keeps both feet off holes, obstacles and saws, spreads
// under gate bars, and reaches for pickups and coins. Registered ahead of the input system, like
// a script.
#include "engine/core/FrameSystem.h"
#include "engine/math/Vector2.h"

class CharacterController;
class Stair;

class AutoPlayer : public engine::FrameSystem {
public:
    // After a level ended, the player "continues" (as the end screens would let it) after this long.
    float continueAfterSeconds = 2;
    // Play a new level after the end (false: stay on the ended level, as the level tool wants).
    bool continueAfterEnd = true;

    void Input() override;
    void SceneUnloaded() override;
    void Reset() override { SceneUnloaded(); }

    // The split the player aims for with the rows it sees now (exposed for tests).
    static float ChooseSplit(const CharacterController& character, float currentSplit);

private:
    void Steer(CharacterController& character);
    void Continue();

    static constexpr int ReplanFrames = 3;

    bool requested = false;
    bool pressing = false;
    float target = 0;
    int framesToReplan = 0;
    engine::Vector2 anchor;
    double endedAt = -1;
};
