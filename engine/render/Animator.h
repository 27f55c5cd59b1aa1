#pragma once
// A state machine for procedurally animated models: the current state, how far into it we are,
// boolean parameters and transitions driven by them. Our models read currentState() and
// normalizedTime() each frame, or listen to onStateChanged, and pose themselves.
//
// States are named; setup code may declare them with a length (seconds for normalizedTime 0 -> 1)
// and whether they loop, and Play() of an undeclared state declares it with a length of one
// second. Names are for setup: the per-frame calls take ids from StringToHash. normalizedTime
// advances with Time::deltaTime (or unscaled time) times speed and keeps growing past 1 (its
// whole part counts the loops); a state that does not loop reports IsFinished() from 1 on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    // Stable for a name in every run (FNV-1a); 0 is never a state.
    static int StringToHash(std::string_view name);

    float speed = 1;
    bool useUnscaledTime = false;
    // Called after the state changed, with the previous state's hash (0 when there was none).
    std::function<void(Animator&, int previousState)> onStateChanged;

    // Redeclaring a state updates its length and looping. The first state declared is the default,
    // entered when the animator starts and nothing was played yet.
    void AddState(std::string_view name, float length = 1, bool loop = true);
    // When parameter == value in state `from` ("" for any state), go to `to`. Checked every frame,
    // first match wins.
    void AddTransition(std::string_view from, std::string_view to, std::string_view parameter,
                       bool value = true);
    bool HasState(int stateHash) const { return FindState(stateHash) >= 0; }

    void Play(std::string_view stateName, float normalizedTime = 0);
    // Logs a warning for a state never declared (an id carries no name to declare it with).
    void Play(int stateHash, float normalizedTime = 0);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetBool(int id, bool value);
    // Unset parameters read as false.
    bool GetBool(int id) const;

    int currentState() const {
        return stateIndex >= 0 ? states[static_cast<std::size_t>(stateIndex)].hash : 0;
    }
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentState() == StringToHash(name); }
    float normalizedTime() const { return normalized; }
    // Length in seconds of the current state (0 when there is none).
    float currentStateLength() const;
    bool IsFinished() const;

    void Start() override;
    void Update() override;

    // Advances by dt seconds (Update does this every frame).
    void Advance(float dt);

private:
    struct State {
        int hash;
        std::string name;
        float length;
        bool loop;
    };
    struct Transition {
        int from; // 0: any state
        int to;
        int parameter;
        bool value;
    };
    struct BoolParameter {
        int id;
        bool value;
    };

    int FindState(int hash) const;
    int Declare(std::string_view name, float length, bool loop);
    void Enter(int index, float normalizedTime);
    void ApplyTransitions();

    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<BoolParameter> bools;
    int stateIndex = -1;
    float normalized = 0;
};

} // namespace engine
