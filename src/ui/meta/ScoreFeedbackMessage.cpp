#include "src/ui/meta/ScoreFeedbackMessage.h"

#include "src/core/events/ScoreAdded.h"
#include "src/ui/panels/NumberFormat.h"

void ScoreFeedbackMessage::Awake() {
    ScoreAdded::AddListener<&ScoreFeedbackMessage::OnScoreAdded>(this);
    subscribed = true;
}

void ScoreFeedbackMessage::OnDestroy() {
    if (subscribed) ScoreAdded::RemoveListener<&ScoreFeedbackMessage::OnScoreAdded>(this);
    subscribed = false;
    FeedbackMessage::OnDestroy();
}

// Formatted into a buffer kept between scores: a score shown every coin must not allocate.
void ScoreFeedbackMessage::OnScoreAdded(const ScoreAdded& e) {
    if (e.Score <= 0) return;
    NumberFormat::Write(FormatString, e.Score, scoreText);
    ShowRaw(scoreText, e.SourcePosition);
}
