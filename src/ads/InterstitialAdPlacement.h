#pragma once
// Shows an interstitial advertisement between levels ("LevelTransition") when its frequency rules
// allow one: from the saved level index minLevelIndex on, and only once the timer has run out.
// The stage machine asks at every scene start; LevelTransitionFinished asks too.
//
// The timer is class-wide: it runs on real time (a game paused by its time scale still counts
// down), lives across the scene reloads between levels and is never saved, so every start of the
// app waits initialInterval again. What sets it:
//  - a request: repeatedInterval;
//  - an interstitial watched: at least repeatedInterval, counted from the end of the ad;
//  - an interstitial not shown (not ready, no connection, skipped): 0, the next chance asks again;
//  - a rewarded ad watched: at least afterRewardedInterval.
#include <string>

#include "engine/core/Behaviour.h"

class AdFinished;
class LevelTransitionFinished;

class InterstitialAdPlacement : public engine::Behaviour {
public:
    static constexpr const char* AdSourceId = "LevelTransition";

    // Designer data.
    int minLevelIndex = 4;
    float initialInterval = 30;
    float repeatedInterval = 60;
    float afterRewardedInterval = 20;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool ShouldShow() const;
    void ShowAdIfNeeded();
    void Show(const std::string& sourceId);

    // Seconds left until an interstitial may be shown; 0 or less: one may be.
    static float Timer() { return timer; }
    // As at a fresh start of the app: the next placement created sets the timer again (tests).
    static void ResetTimer() {
        timer = 0;
        isTimerInitialized = false;
    }

private:
    void OnAdFinished(const AdFinished& e);
    void OnLevelTransitionFinished(const LevelTransitionFinished& e);

    static inline float timer = 0;
    static inline bool isTimerInitialized = false;
    bool subscribed = false;
};
