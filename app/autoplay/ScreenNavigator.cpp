#include "app/autoplay/ScreenNavigator.h"

#include <string>

#include "app/autoplay/UiClicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/ui/panels/Panel.h"

namespace {

// The pauses are a person's: a first start's policy is read before it is accepted; the home
// screen is known and left quickly; the summary's payout is watched until its continue button is in;
// an ad is sat through until its countdown (five seconds at most) has run out. Every third summary
// or so is doubled by a rewarded ad once its button is in, and every second revive is paid for
// when the balance allows. From the sixth level on, one home screen in four looks at the collection
// before play, and one visit in two buys its random unlock when the balance covers it; the back
// button is tried again while the roulette covers the screen.
constexpr ScreenRule Table[] = {
    {"PolicyPanel", "AcceptButton", 1.2f},
    // Screens that open over others come before them: a rule waits while an earlier one's panel is
    // shown, so the ad is sat through before the summary goes on and the rating is answered before
    // play is pressed.
    {"FakeAdPanel", "CloseAdButton", 5.5f},
    {"RatePanel", "RateDeclineButton", 0.8f},
    {"RevivePanel", "DeclineReviveButton", 0.8f, "ReviveButtonCurrency", 2, 0.8f},
    {"RewardPanel", "ClaimRewardBasicButton", 1.2f},
    {"LevelSummaryPanel", "NextLevelButtonBasic", 2.3f, "MultiplyCurrencyButton", 3, 2.8f},
    {"CollectionPanel", "BackToHomeButton", 1.5f, "UnlockRandomCollectibleButton", 2, 1.0f},
    {"HomePanel", "PlayButton", 0.6f, "CollectionButton", 4, 0.6f, 5},
};

bool AlternativeOpen(const ScreenRule& rule) {
    return rule.alternativeFromLevelIndex <= 0 ||
           GameState::Default().Get<LevelIndexSavable>()->value() >= rule.alternativeFromLevelIndex;
}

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
    bool earlierShown = false;
    for (std::size_t i = 0; i < std::size(Table); ++i) {
        RuleState& state = states[i];
        const Panel* panel = state.panel.get();
        if (!panel || !panel->isShown()) {
            state.due = -1;
            state.warned = false;
            continue;
        }
        anyShown = true;
        if (state.due < 0) {
            state.alternativeDrawn = Table[i].alternative && AlternativeOpen(Table[i]) &&
                                     engine::Random::Range(0, Table[i].alternativeOneIn) == 0;
            state.due =
                now + (state.alternativeDrawn ? Table[i].alternativeDelaySeconds : Table[i].delaySeconds);
            state.tookAlternative = false;
        }
        const bool waitsForEarlier = earlierShown;
        earlierShown = true;
        // One click a frame: what the first one changes is seen before the next is made.
        if (clicked || waitsForEarlier || now + 1e-9 < state.due) continue;
        clicked = ClickDue(Table[i], state, now);
    }
    return anyShown;
}

bool ScreenNavigator::ClickDue(const ScreenRule& rule, RuleState& state, double now) {
    std::string error;
    if (state.alternativeDrawn) {
        // Drawn for the first due click only: once the alternative was tried, the showing goes on
        // with the usual button (after a declined ad the summary is continued, not asked again).
        state.alternativeDrawn = false;
        if (UiClicker::Click(rule.alternative, error)) {
            state.tookAlternative = true;
            state.due = now + rule.delaySeconds;
            return true;
        }
    }
    if (UiClicker::Click(rule.button, error)) {
        state.due = now + rule.delaySeconds;
        return true;
    }
    state.due = now + RetrySeconds;
    if (!state.warned && !state.tookAlternative)
        engine::Log::Warning("ScreenNavigator", std::string("cannot click ") + rule.button + " on " +
                                                    rule.panel + " yet: " + error);
    state.warned = true;
    return false;
}
