// The floating feedback in the real game scene: a taken coin floats its "+1" and sends a coin from
// the character to the coin beside the score, and that pair does not overlap.
#include <doctest/doctest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsSceneFixture.h"
#include "src/core/events/LevelStarted.h"
#include "src/level/Coin.h"
#include "src/level/CoinCounter.h"
#include "src/ui/meta/ScoreFeedbackMessage.h"
#include "src/ui/meta/UIParticleJumpAnimation.h"
#include "src/ui/meta/UIRoundRobinAnimation.h"
#include "src/ui/panels/ScoreCounter.h"

using namespace engine;

TEST_CASE_FIXTURE(ads_test::AdsSceneFixture,
                  "in the game scene a taken coin floats +1 and flies to the score's coin") {
    Screen::SetSize(1080, 1920);
    LoadGame();
    auto* scores = Runtime::FindObjectOfType<ScoreFeedbackMessage>(true);
    REQUIRE(scores);
    REQUIRE(CoinCounter::instance);
    auto* flights = dynamic_cast<UIRoundRobinAnimation*>(CoinCounter::instance->currencyAnimation.get());
    REQUIRE(flights);
    REQUIRE(flights->Animations().size() > 1);

    // A coin where the character runs.
    GameObject* coin = GameObject::Create("Coin");
    coin->transform()->SetPosition({0, 0.5f, 6});
    coin->AddComponent<BoxCollider>();
    Coin* taken = coin->AddComponent<Coin>();
    Frames(1);
    Time::time += 1; // past the coin feedback's cooldown
    taken->OnContactStart(*coin->GetComponent<Collider>());
    Text* plus = scores->Pooled(0);
    REQUIRE(plus);
    CHECK(plus->text == "+1");
    CHECK(plus->gameObject()->activeInHierarchy());
    auto* first = dynamic_cast<UIParticleJumpAnimation*>(flights->Animations()[0].get());
    REQUIRE(first);
    CHECK(first->IsJumping());
    CHECK(first->destination == CoinCounter::instance->GetComponent<RectTransform>());

    // The coin reads as a pair with the number: side by side, apart, once the level layer is up.
    LevelStarted::Raise(0, 0, 0.0f);
    Frames(30);
    auto* score = Runtime::FindObjectOfType<ScoreCounter>(true);
    const Rect icon = CoinCounter::instance->GetComponent<RectTransform>()->GetWorldRect();
    const Rect number = score->GetComponent<RectTransform>()->GetWorldRect();
    CHECK(icon.xMax() < number.xMin());
    CHECK(icon.center().y == doctest::Approx(number.center().y).epsilon(0.02));
    Screen::Reset();
}
