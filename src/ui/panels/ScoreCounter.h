#pragma once
// The level's score: back to 0 at every level start, counting to every new total.
#include "src/ui/panels/Counter.h"

class LevelStarted;
class ScoreAdded;

class ScoreCounter : public Counter {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnScoreAdded(const ScoreAdded& e);
    void OnLevelStarted(const LevelStarted&) { Initialize(0); }
    bool subscribed = false;
};
