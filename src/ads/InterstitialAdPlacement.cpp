#include "src/ads/InterstitialAdPlacement.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdRequested.h"
#include "src/core/events/LevelTransitionFinished.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"

void InterstitialAdPlacement::Awake() {
    // Later placements (after a scene reload) keep the running timer.
    if (!isTimerInitialized) {
        isTimerInitialized = true;
        timer = initialInterval;
    }
    AdFinished::AddListener<&InterstitialAdPlacement::OnAdFinished>(this);
    LevelTransitionFinished::AddListener<&InterstitialAdPlacement::OnLevelTransitionFinished>(this);
    subscribed = true;
}

void InterstitialAdPlacement::OnDestroy() {
    if (!subscribed) return;
    AdFinished::RemoveListener<&InterstitialAdPlacement::OnAdFinished>(this);
    LevelTransitionFinished::RemoveListener<&InterstitialAdPlacement::OnLevelTransitionFinished>(this);
    subscribed = false;
}

// It keeps falling below 0: how long ago it ran out does not matter, only that it did.
void InterstitialAdPlacement::Update() {
    timer -= engine::Time::unscaledDeltaTime;
}

bool InterstitialAdPlacement::ShouldShow() const {
    return GameState::Default().Get<LevelIndexSavable>()->value() >= minLevelIndex && timer <= 0;
}

void InterstitialAdPlacement::ShowAdIfNeeded() {
    if (ShouldShow()) Show(AdSourceId);
}

void InterstitialAdPlacement::Show(const std::string& sourceId) {
    timer = repeatedInterval;
    AdRequested::Raise(AdType::Interstitial, sourceId);
}

// Every placement's answers count, whatever their name: a rewarded ad watched anywhere holds
// interstitials back.
void InterstitialAdPlacement::OnAdFinished(const AdFinished& e) {
    const bool watched = e.AdResult == AdResult::Watched;
    if (e.AdType == AdType::Interstitial)
        timer = watched ? std::max(timer, repeatedInterval) : 0.0f;
    else if (watched)
        timer = std::max(timer, afterRewardedInterval);
}

void InterstitialAdPlacement::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    ShowAdIfNeeded();
}
