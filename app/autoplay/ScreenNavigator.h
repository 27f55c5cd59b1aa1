#pragma once
// The built-in player's way through the screens: a table of "when this panel is shown, click
// that button after a pause", as a person who looks at the screen before tapping would. A new
// screen (summary, revive, rewards...) is one more line of the table in ScreenNavigator.cpp.
// The panels are found by name once per scene; each frame only asks them whether they are shown.
// A rule may offer a second button that a person takes now and then (the rewarded doubling, a
// paid revive): whether to take it is drawn from the shared generator each time the panel shows,
// so a run is the same for the same seed.
#include <cstddef>
#include <span>

#include "engine/core/Object.h"

class Panel;

struct ScreenRule {
    const char* panel;  // the panel object's name
    const char* button; // the clickable object clicked while it is shown
    float delaySeconds; // unscaled, from the moment the panel is shown (and again after each click)
    // Clicked instead of `button` on one showing in `alternativeOneIn`, `alternativeDelaySeconds`
    // after the show (it may come in later than `button`), when it can be clicked then; otherwise
    // `button` is clicked at once.
    const char* alternative = nullptr;
    int alternativeOneIn = 0;
    float alternativeDelaySeconds = 0;
    // Before this saved level index the alternative is never drawn (nor a number taken for it).
    int alternativeFromLevelIndex = 0;
};

class ScreenNavigator {
public:
    static std::span<const ScreenRule> Rules();

    // Finds the panels of the scene just built; a rule whose panel the scene lacks is reported.
    void Bind();
    void Unbind();
    bool IsBound() const { return bound; }

    // Makes the click that is due at `now` (unscaled seconds), one a frame at most. Returns
    // whether a panel of the table is shown.
    bool Update(double now);

private:
    // A click that failed (the button covered, still fading in) is tried again this much later.
    static constexpr double RetrySeconds = 0.25;
    static constexpr std::size_t MaxRules = 16;

    struct RuleState {
        engine::Ref<Panel> panel;
        double due = -1; // when the next click is due; -1 while the panel is hidden
        bool warned = false;
        bool alternativeDrawn = false; // this showing tries the alternative at its first due click
        // The alternative was taken: what it starts (an ad, a paid revive) hides the buttons for a
        // while, so failed clicks of this showing are expected and not reported.
        bool tookAlternative = false;
    };

    bool ClickDue(const ScreenRule& rule, RuleState& state, double now);
    RuleState states[MaxRules];
    bool bound = false;
};
