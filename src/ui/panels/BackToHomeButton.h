#pragma once
// The on-screen back button (a click handler on a UI element, not a Button). During a level it
// leaves the level: PauseToggled(true), then LevelFinished as Exited with the total score of that
// level (0 before its first ScoreAdded: the score of an earlier level is never reported for this
// one). Anywhere else it asks for the home screen. It darkens while pressed, as buttons do.
#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PressTint.h"

class LevelStartRequested;
class LevelStarted;
class LevelTransitionFinished;
class ScoreAdded;

class BackToHomeButton : public engine::Behaviour,
                         public engine::IPointerClickHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    engine::PressTint pressTint;

    void Awake() override;
    void OnDisable() override { pressTint.Release(); }
    void OnDestroy() override;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;

    bool isLevel() const { return inLevel; }

    // The pair of events that ends the running level as Exited; the level panel's back key
    // raises the same.
    static void ExitLevel();
    // The TotalScore of the last ScoreAdded since the running level started (or the scene loaded).
    static int LevelScore() { return levelScore; }

private:
    void OnLevelStartRequested(const LevelStartRequested& e);
    void OnLevelStarted(const LevelStarted& e);
    void OnScoreAdded(const ScoreAdded& e);
    void OnLevelTransitionFinished(const LevelTransitionFinished& e);

    // Class-wide, so the level panel's back key reports the same; every button keeps it alike.
    static inline int levelScore = 0;

    bool inLevel = false;
    bool subscribed = false;
};
