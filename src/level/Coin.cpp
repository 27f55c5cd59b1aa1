/*
 * Keeps the run's coin total in a class-wide counter and passes each new value to the display and
 * to ScoreAdded. The throttle, shared by the coins, gates only the feedback.
 */
#include "src/level/Coin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/core/events/ScoreAdded.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/level/CoinCounter.h"

void Coin::Start() {
    CoinCounter::Show(scoreTotal);
}

void Coin::OnContactStart(engine::Collider&) {
    ++scoreTotal;
    CoinCounter::Show(scoreTotal);
    // Where the coin stood, so its floating score rises from there.
    ScoreAdded::Raise(1, scoreTotal, transform()->position());
    // A coin refused here has already counted and is still hidden.
    if (feedback.TryPlay(engine::Time::time)) {
        FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::CurrencyGain);
        CoinCounter::PlayCurrencyAnimation();
    }
    gameObject()->SetActive(false);
}
