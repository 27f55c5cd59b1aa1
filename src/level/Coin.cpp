#include "src/level/Coin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/core/events/ScoreAdded.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/level/CoinCounter.h"

void Coin::Start() {
    CoinCounter::Show(scoreTotal);
}

void Coin::OnContactStart(engine::Collider&) {
    ++scoreTotal;
    CoinCounter::Show(scoreTotal);
    ScoreAdded::Raise(1, scoreTotal, engine::Vector3::Zero());
    if (engine::Time::time - feedbackLastTime > FeedbackCooldown) {
        FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::CurrencyGain);
        feedbackLastTime = engine::Time::time;
        CoinCounter::PlayCurrencyAnimation();
    }
    gameObject()->SetActive(false);
}
