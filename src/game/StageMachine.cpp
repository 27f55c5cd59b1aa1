/*
 * Keeps one process-wide list of bindings and passes stage transitions and model changes to it in
 * order of adding.
 */
#include "src/game/StageMachine.h"

#include <algorithm>
#include <cstddef>
#include <vector>

std::vector<StageMachine::Binding>& StageMachine::Listeners() {
    // Built on first use and shared by every machine, so bindings stay until removed.
    static std::vector<Binding> listeners;
    return listeners;
}

const char* ToString(GameStage stage) {
    static const char* const names[] = {"HomeScreen", "Play", "Bonus", "Summary"};
    auto index = static_cast<std::size_t>(stage);
    // A negative value wraps to a huge index and also gives "?".
    return index < std::size(names) ? names[index] : "?";
}

void StageMachine::AddBinding(const Binding& binding) {
    Listeners().push_back(binding);
}

void StageMachine::RemoveListener(const void* receiver) {
    std::vector<Binding>& listeners = Listeners();
    // Searches from the back: with A, B, A, removing A erases index 2; an unknown receiver changes
    // nothing.
    auto found = std::find_if(listeners.rbegin(), listeners.rend(),
                              [receiver](const Binding& b) { return b.receiver == receiver; });
    if (found != listeners.rend()) listeners.erase(std::next(found).base());
}

void StageMachine::Enter(GameStage stage, StageTransition transition) {
    gameStage = stage;
    // By index: a listener may add another while it hears the change.
    std::vector<Binding>& listeners = Listeners();
    // The size is reread each pass, so a listener added meanwhile hears this transition too.
    for (std::size_t i = 0; i < listeners.size(); ++i)
        listeners[i].transition(listeners[i].receiver, transition);
}

void StageMachine::TellModelShown(engine::Animator* animator) {
    std::vector<Binding>& listeners = Listeners();
    for (std::size_t i = 0; i < listeners.size(); ++i)
        listeners[i].modelShown(listeners[i].receiver, animator);
}
