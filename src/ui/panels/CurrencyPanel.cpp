/*
 * Maps four game events to showing or hiding the panel. Acceptance of the policy is also read from
 * the settings at start, for a player who accepted in an earlier session and will raise no event
 * now.
 */
#include "src/ui/panels/CurrencyPanel.h"

#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/PolicyAccepted.h"
#include "src/core/events/ReviveUsed.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/PolicyAcceptedSavable.h"

void CurrencyPanel::Awake() {
    PolicyAccepted::AddListener<&CurrencyPanel::OnPolicyAccepted>(this);
    LevelStarted::AddListener<&CurrencyPanel::OnLevelStarted>(this);
    LevelFinished::AddListener<&CurrencyPanel::OnLevelFinished>(this);
    ReviveUsed::AddListener<&CurrencyPanel::OnReviveUsed>(this);
    subscribed = true;
}

void CurrencyPanel::Start() {
    // The base goes first, so that nothing it sets up can override the Show that may follow.
    Panel::Start();
    TryShow();
}

void CurrencyPanel::OnDestroy() {
    if (subscribed) {
        PolicyAccepted::RemoveListener<&CurrencyPanel::OnPolicyAccepted>(this);
        LevelStarted::RemoveListener<&CurrencyPanel::OnLevelStarted>(this);
        LevelFinished::RemoveListener<&CurrencyPanel::OnLevelFinished>(this);
        ReviveUsed::RemoveListener<&CurrencyPanel::OnReviveUsed>(this);
        subscribed = false;
    }
    // Outside the guard, since the base has to be torn down even if this panel never subscribed.
    Panel::OnDestroy();
}

void CurrencyPanel::TryShow() {
    if (GameSettings::Default().Get<PolicyAcceptedSavable>()->value()) Show(false);
}
