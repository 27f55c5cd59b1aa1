#pragma once
// The "+N" that floats up from where score was earned, for every ScoreAdded with a positive score.
#include <string>

#include "src/ui/meta/FeedbackMessage.h"

class ScoreAdded;

class ScoreFeedbackMessage : public FeedbackMessage {
public:
    static constexpr const char* FormatString = "+{0}";

    void Awake() override;
    void OnDestroy() override;

private:
    void OnScoreAdded(const ScoreAdded& e);
    std::string scoreText;
    bool subscribed = false;
};
