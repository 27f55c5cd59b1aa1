/*
 * Runs a small state machine over named, timed states. Transitions refer to states by name hash,
 * while stateIndex points into the states list. Update passes the frame time to Advance, which
 * first takes at most one matching transition and then moves the normalized time on. Play, Start
 * and ApplyTransitions all change state through Enter, which is where onStateChanged is called.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
const std::string NoState;
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // 0 is kept free because a transition whose from is 0 applies in any state.
    if (h == 0) h = 1;
    return static_cast<int>(h);
}

int Animator::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int Animator::Declare(std::string_view name, float length, bool loop) {
    int hash = StringToHash(name);
    int index = FindState(hash);
    if (index < 0) {
        states.push_back(State{hash, std::string(name), length, loop});
        return static_cast<int>(states.size() - 1);
    }
    // A known name is updated in place, so its index, and a stateIndex pointing at it, stays
    // valid.
    states[static_cast<std::size_t>(index)].length = length;
    states[static_cast<std::size_t>(index)].loop = loop;
    return index;
}

void Animator::AddState(std::string_view name, float length, bool loop) {
    Declare(name, std::max(length, 0.0f), loop);
}

void Animator::AddTransition(std::string_view from, std::string_view to, std::string_view parameter,
                             bool value) {
    // The target is declared now because ApplyTransitions passes FindState's result to Enter
    // unchecked, and -1 would leave no current state.
    if (FindState(StringToHash(to)) < 0) Declare(to, 1.0f, true);
    transitions.push_back(
        Transition{from.empty() ? 0 : StringToHash(from), StringToHash(to), StringToHash(parameter), value});
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    int index = FindState(StringToHash(stateName));
    if (index < 0) index = Declare(stateName, 1.0f, true);
    Enter(index, normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) {
    int index = FindState(stateHash);
    if (index < 0) {
        Log::Warning("Animator",
                     "no state with id " + std::to_string(stateHash) + " on '" + gameObject()->name + "'");
        return;
    }
    Enter(index, normalizedTime);
}

void Animator::Enter(int index, float normalizedTime) {
    // Read before stateIndex changes, so the listener gets the state being left. Index and time
    // are set before the call, so it sees the new state.
    int previous = currentState();
    stateIndex = index;
    normalized = std::max(0.0f, normalizedTime);
    if (!onStateChanged) return;
    // A failing listener is the model's fault, not the caller's: log it and carry on.
    try {
        onStateChanged(*this, previous);
    } catch (const std::exception& e) {
        Log::Error("Animator", std::string("onStateChanged failed: ") + e.what());
    } catch (...) {
        Log::Error("Animator", "onStateChanged failed with an unknown exception");
    }
}

void Animator::SetBool(int id, bool value) {
    for (BoolParameter& p : bools)
        if (p.id == id) {
            p.value = value;
            return;
        }
    bools.push_back(BoolParameter{id, value});
}

bool Animator::GetBool(int id) const {
    for (const BoolParameter& p : bools)
        if (p.id == id) return p.value;
    return false;
}

const std::string& Animator::currentStateName() const {
    return stateIndex >= 0 ? states[static_cast<std::size_t>(stateIndex)].name : NoState;
}

float Animator::currentStateLength() const {
    return stateIndex >= 0 ? states[static_cast<std::size_t>(stateIndex)].length : 0.0f;
}

bool Animator::IsFinished() const {
    return stateIndex >= 0 && !states[static_cast<std::size_t>(stateIndex)].loop && normalized >= 1.0f;
}

void Animator::Start() {
    // A state entered by Play beforehand is kept; otherwise the first declared one starts.
    if (stateIndex < 0 && !states.empty()) Enter(0, 0);
}

void Animator::ApplyTransitions() {
    int now = currentState();
    for (const Transition& t : transitions) {
        // The t.to == now test keeps a transition from any state from restarting its target on
        // each Advance.
        if ((t.from != 0 && t.from != now) || t.to == now || GetBool(t.parameter) != t.value) continue;
        // The first match in the order added wins. Returning straight after also matters because
        // the listener may add transitions, which could invalidate the loop.
        Enter(FindState(t.to), 0);
        return;
    }
}

void Animator::Advance(float dt) {
    ApplyTransitions();
    if (stateIndex < 0) return;
    // With length 2, speed 1 and dt 0.5, normalized grows by 0.25. It is not wrapped here, so a
    // looping state runs past 1.
    float length = states[static_cast<std::size_t>(stateIndex)].length;
    // A zero-length state is over as soon as it is entered.
    normalized = length > 0 ? normalized + dt * speed / length : std::max(normalized, 1.0f);
}

void Animator::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

} // namespace engine
