#pragma once
// The stage of one play-through and the transitions that move it, as the run sees them: the
// character and the track read the stage and ask for a transition through this header alone;
// GameManager is the one machine behind it. With no machine in the scene the stage reads
// HomeScreen and there is nobody to ask.
#include <cstdint>

enum class GameStage : std::int32_t { HomeScreen = 0, Play = 1, Bonus = 2, Summary = 3 };
const char* ToString(GameStage stage);

// What moved the stage: a level start (to Play), a defeat (Play to Summary), the finish line
// (Play to Bonus), a victory (to Summary) or the end of a revive's grace (Summary to Play).
enum class StageTransition : std::int32_t { LevelStart, Defeat, BonusStage, Victory, Revive };

class StageMachine {
public:
    // Hears every transition once the stage is set, before the transition raises its events.
    class Listener {
    public:
        virtual void OnStageTransition(StageTransition transition) = 0;

    protected:
        ~Listener() = default;
    };

    GameStage gameStage = GameStage::HomeScreen;

    // The machine of the scene, or nullptr.
    static StageMachine* Current() { return current; }
    static GameStage CurrentStage() { return current ? current->gameStage : GameStage::HomeScreen; }

    // A request the machine ignores where the stage does not allow it: a run ends once, and once
    // it has left Play nothing starts the bonus stage.
    virtual void Defeat() = 0;
    virtual void BonusStage() = 0;
    virtual void Victory() = 0;

    // Listeners are told in the order they were added; each must be removed before it dies.
    static void AddListener(Listener& listener);
    static void RemoveListener(Listener& listener);

protected:
    ~StageMachine() = default;
    void BecomeCurrent() { current = this; }
    void ResignCurrent() {
        if (current == this) current = nullptr;
    }
    // Sets the stage, then tells every listener how it got there.
    void Enter(GameStage stage, StageTransition transition);

private:
    static inline StageMachine* current = nullptr;
};
