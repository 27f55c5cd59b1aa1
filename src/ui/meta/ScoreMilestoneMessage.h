#pragma once
// Cheers the player on with a floating message each time the run's score passes a multiple of
// `every` (every tenth coin), a little above where that score was earned.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class FeedbackMessage;
class ScoreAdded;

class ScoreMilestoneMessage : public engine::Behaviour {
public:
    // Designer data: where the message shows, its localization key (a list of texts), how many
    // points apart the milestones are and how far above the score, in world units.
    engine::Ref<FeedbackMessage> message;
    std::string key;
    int every = 10;
    engine::Vector3 offset{};

    void Awake() override;
    void OnDestroy() override;

private:
    void OnScoreAdded(const ScoreAdded& e);
    bool subscribed = false;
};
