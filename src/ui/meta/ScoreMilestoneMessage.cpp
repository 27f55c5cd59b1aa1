#include "src/ui/meta/ScoreMilestoneMessage.h"

#include "src/core/events/ScoreAdded.h"
#include "src/ui/meta/FeedbackMessage.h"

void ScoreMilestoneMessage::Awake() {
    ScoreAdded::AddListener<&ScoreMilestoneMessage::OnScoreAdded>(this);
    subscribed = true;
}

void ScoreMilestoneMessage::OnDestroy() {
    if (subscribed) ScoreAdded::RemoveListener<&ScoreMilestoneMessage::OnScoreAdded>(this);
    subscribed = false;
}

// A score of several points may jump over a multiple without landing on it; it still counts once.
void ScoreMilestoneMessage::OnScoreAdded(const ScoreAdded& e) {
    if (e.Score <= 0 || every <= 0) return;
    if (e.TotalScore / every <= (e.TotalScore - e.Score) / every) return;
    if (FeedbackMessage* shown = message.get()) shown->Show(key, e.SourcePosition + offset);
}
