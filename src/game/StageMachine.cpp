#include "src/game/StageMachine.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

std::vector<StageMachine::Listener*>& Listeners() {
    static std::vector<StageMachine::Listener*> listeners;
    return listeners;
}

} // namespace

const char* ToString(GameStage stage) {
    static const char* const names[] = {"HomeScreen", "Play", "Bonus", "Summary"};
    auto index = static_cast<std::size_t>(stage);
    return index < std::size(names) ? names[index] : "?";
}

void StageMachine::AddListener(Listener& listener) {
    Listeners().push_back(&listener);
}

void StageMachine::RemoveListener(Listener& listener) {
    std::vector<Listener*>& listeners = Listeners();
    auto found = std::find(listeners.rbegin(), listeners.rend(), &listener);
    if (found != listeners.rend()) listeners.erase(std::next(found).base());
}

void StageMachine::Enter(GameStage stage, StageTransition transition) {
    gameStage = stage;
    // By index: a listener may add another while it hears the change.
    std::vector<Listener*>& listeners = Listeners();
    for (std::size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->OnStageTransition(transition);
}
