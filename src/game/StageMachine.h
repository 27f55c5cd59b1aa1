#pragma once
// The stage of one play-through and the transitions that move it, as the run sees them: the
// character and the track read the stage and ask for a transition through this header alone;
// GameManager is the one machine behind it. With no machine in the scene the stage reads
// HomeScreen and there is nobody to ask. The machine knows the character only as a listener, so
// the game's rules never reach into the character's own parts.
#include <cstdint>
#include <vector>

namespace engine {
class Animator;
}

enum class GameStage : std::int32_t { HomeScreen = 0, Play = 1, Bonus = 2, Summary = 3 };
const char* ToString(GameStage stage);

// What moved the stage: a level start (to Play), a defeat (Play to Summary), the finish line
// (Play to Bonus), a victory (to Summary), a revive after a defeat (the stage stays Summary while
// the runner is set back) or the end of the revive's grace (Summary to Play).
enum class StageTransition : std::int32_t { LevelStart, Defeat, BonusStage, Victory, Revive, GraceEnd };

class StageMachine {
public:
    GameStage gameStage = GameStage::HomeScreen;
    // Designer data: how many rows before the row of the loss a revive sets the runner (at least
    // one: that row holds what ended the run).
    int reviveRunUpRows = 4;

    // The machine of the scene, or nullptr.
    static StageMachine* Current() { return current; }
    static GameStage CurrentStage() { return current ? current->gameStage : GameStage::HomeScreen; }

    // A request the machine ignores where the stage does not allow it: a run ends once, and once
    // it has left Play nothing starts the bonus stage.
    virtual void Defeat() = 0;
    virtual void BonusStage() = 0;
    virtual void Victory() = 0;

    // A listener is a receiver with two member functions, bound as the bus binds its listeners:
    // one hears every transition once the stage is set, before the transition raises its events;
    // the other hears which character model runs (nullptr: a model without an animator).
    // Listeners are told in the order they were added; each must be removed before it dies.
    template <auto OnTransition, auto OnModelShown, class Receiver>
    static void AddListener(Receiver* receiver) {
        AddBinding({receiver, &TransitionThunk<OnTransition, Receiver>, &ModelThunk<OnModelShown, Receiver>});
    }
    static void RemoveListener(const void* receiver);

protected:
    ~StageMachine() = default;
    void BecomeCurrent() { current = this; }
    void ResignCurrent() {
        if (current == this) current = nullptr;
    }
    // Sets the stage, then tells every listener how it got there.
    void Enter(GameStage stage, StageTransition transition);
    void TellModelShown(engine::Animator* animator);

private:
    struct Binding {
        void* receiver;
        void (*transition)(void* receiver, StageTransition transition);
        void (*modelShown)(void* receiver, engine::Animator* animator);
    };
    template <auto Method, class Receiver> static void TransitionThunk(void* receiver, StageTransition t) {
        (static_cast<Receiver*>(receiver)->*Method)(t);
    }
    template <auto Method, class Receiver> static void ModelThunk(void* receiver, engine::Animator* a) {
        (static_cast<Receiver*>(receiver)->*Method)(a);
    }
    static void AddBinding(const Binding& binding);
    static std::vector<Binding>& Listeners();

    static inline StageMachine* current = nullptr;
};
