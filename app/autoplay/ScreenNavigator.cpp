#include "app/autoplay/ScreenNavigator.h"

#include <string>

#include "app/autoplay/UiClicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/ui/panels/Panel.h"

namespace {

// The pauses are a person's: a first start's policy is read before it is accepted; the home
// screen is known and left quickly; the summary's payout is watched until its continue button is in.
constexpr ScreenRule Table[] = {
    {"PolicyPanel", "AcceptButton", 1.2f},           {"HomePanel", "PlayButton", 0.6f},
    {"RevivePanel", "DeclineReviveButton", 0.8f},    {"LevelSummaryPanel", "NextLevelButtonBasic", 2.3f},
    {"RewardPanel", "ClaimRewardBasicButton", 1.2f},
};

Panel* FindPanel(const char* name) {
    for (Panel* panel : Panel::All())
        if (panel->gameObject()->name == name) return panel;
    return nullptr;
}

} // namespace

std::span<const ScreenRule> ScreenNavigator::Rules() {
    static_assert(std::size(Table) <= MaxRules, "raise MaxRules with the table");
    return Table;
}

void ScreenNavigator::Bind() {
    for (std::size_t i = 0; i < std::size(Table); ++i) {
        states[i] = {};
        Panel* panel = FindPanel(Table[i].panel);
        if (!panel)
            engine::Log::Warning("ScreenNavigator", std::string("the scene has no panel '") + Table[i].panel +
                                                        "': the player never clicks its " + Table[i].button);
        states[i].panel = panel;
    }
    bound = true;
}

void ScreenNavigator::Unbind() {
    for (RuleState& state : states)
        state = {};
    bound = false;
}

bool ScreenNavigator::Update(double now) {
    bool anyShown = false;
    bool clicked = false;
    for (std::size_t i = 0; i < std::size(Table); ++i) {
        RuleState& state = states[i];
        const Panel* panel = state.panel.get();
        if (!panel || !panel->isShown()) {
            state.due = -1;
            state.warned = false;
            continue;
        }
        anyShown = true;
        if (state.due < 0) state.due = now + Table[i].delaySeconds;
        // One click a frame: what the first one changes is seen before the next is made.
        if (clicked || now + 1e-9 < state.due) continue;
        std::string error;
        if (UiClicker::Click(Table[i].button, error)) {
            clicked = true;
            state.due = now + Table[i].delaySeconds;
            continue;
        }
        state.due = now + RetrySeconds;
        if (!state.warned)
            engine::Log::Warning("ScreenNavigator", std::string("cannot click ") + Table[i].button + " on " +
                                                        Table[i].panel + " yet: " + error);
        state.warned = true;
    }
    return anyShown;
}
