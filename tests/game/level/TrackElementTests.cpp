/*
 * Checks what the track's elements do to the character, the coin total, the feedback and the game
 * stage when something touches them. Each case calls OnContactStart itself with a collider it
 * made, so it needs no simulated collision, and reads the outcome back from the character, the
 * recorder's list and the counting icon. Cases set Time::time by hand where a cooldown matters.
 * The coin total and the cooldown times outlive a case, so they are reset or outrun by a late
 * clock.
 */
#include <doctest/doctest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/level/TrackFixture.h"
#include "src/character/CharacterController.h"
#include "src/collection/Player.h"
#include "src/core/events/ScoreAdded.h"
#include "src/game/GameManager.h"
#include "src/level/Coin.h"
#include "src/level/CoinCounter.h"
#include "src/level/GateTop.h"
#include "src/level/Hole.h"
#include "src/level/Obstacle.h"
#include "src/level/OnCollisionVictory.h"
#include "src/level/Pickup.h"
#include "src/level/Ramp.h"
#include "src/level/SpeedBoost.h"
#include "src/level/Stair.h"
#include "src/level/VictoryTrigger.h"
#include "src/ui/meta/UIAnimation.h"

using namespace engine;
using Feedback = FeedbackEventData::FeedbackEventType;
using Stage = GameManager::GameStage;

namespace {

class CountingAnimation : public UIAnimation {
public:
    int plays = 0;
    void Play() override { ++plays; }
};

// The listener is bound to this object, so it subscribes and unsubscribes with its own lifetime
// and has to stand before the first contact a case wants logged.
struct ScoreLog {
    std::vector<ScoreAdded> seen;
    ScoreLog() { ScoreAdded::AddListener<&ScoreLog::On>(this); }
    ~ScoreLog() { ScoreAdded::RemoveListener<&ScoreLog::On>(this); }
    void On(const ScoreAdded& e) { seen.push_back(e); }
};

// The character (on a row, so its length feedback can play), the stage machine and the coin counter.
struct ElementFixture : testing::TrackFixture {
    CharacterController* character = GameObject::Create("Character")->AddComponent<CharacterController>();
    Stair* row = GameObject::Create("Row")->AddComponent<Stair>();
    GameManager* manager = StageMachine();
    Animator* animator = character->gameObject()->AddComponent<Animator>();
    Text* label = GameObject::Create("CoinLabel")->AddComponent<Text>();
    CountingAnimation* currency = GameObject::Create("CurrencyIcon")->AddComponent<CountingAnimation>();

    ElementFixture() {
        character->characterAnimator = animator;
        character->SetStairCurrent(row);
        auto* counter = label->gameObject()->AddComponent<CoinCounter>();
        counter->label = label;
        counter->currencyAnimation = currency;
        // The total is static, so a count left by an earlier case would upset the exact numbers
        // below.
        Coin::scoreTotal = 0;
    }

    // With its default character model, which it wants when it wakes.
    static GameManager* StageMachine() {
        // The manager is added before its model exists, so both are built inside one scope that
        // stays open until the players list is filled.
        Runtime::ConstructionScope scope;
        auto* stageMachine = GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto* model = GameObject::Create("Default")->AddComponent<Player>();
        model->id = "Default";
        stageMachine->players.emplace_back(model);
        return stageMachine;
    }

    template <class T> static T* Element(const char* name = "Element") {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<BoxCollider>();
        return object->AddComponent<T>();
    }
    static Collider& Touching(bool isLast) { return *SideModule(isLast)->GetComponent<Collider>(); }
    int Played(Feedback type) const {
        int n = 0;
        for (Feedback f : feedback->played)
            n += f == type;
        return n;
    }
};

} // namespace

// The character starts at length 4, so two pickups give 4 + 0.5 + 0.5 = 5 and the obstacle leaves
// 4.5.
TEST_CASE_FIXTURE(ElementFixture, "pickups add and obstacles take half a module per foot, each only once") {
    Collider& foot = Touching(true);
    auto* left = Element<Pickup>();
    auto* right = Element<Pickup>();
    left->OnContactStart(foot);
    right->OnContactStart(foot);
    CHECK(character->SideLength() == 5);
    // Both pickups happen on the same row, and a row gives its feedback once, so two gains leave
    // one event.
    CHECK(Played(Feedback::ModuleAdded) == 1);
    CHECK_FALSE(left->gameObject()->activeSelf());
    CHECK_FALSE(right->gameObject()->activeSelf());

    // Any contact counts, not only a foot's.
    auto* obstacle = Element<Obstacle>();
    obstacle->OnContactStart(Touching(false));
    CHECK(character->SideLength() == 4.5f);
    // A pickup's whole object goes inactive, but an obstacle stays in place and loses only its
    // collider.
    CHECK_FALSE(obstacle->GetComponent<Collider>()->enabled());
    CHECK(obstacle->gameObject()->activeSelf());
    // On a row that already gave its feedback, the loss plays none.
    CHECK(Played(Feedback::ModuleLost) == 0);
}

TEST_CASE_FIXTURE(ElementFixture, "holes, boosts and ramps answer to a foot only") {
    auto* hole = Element<Hole>();
    auto* boost = Element<SpeedBoost>();
    auto* ramp = Element<Ramp>();
    Stair* rampRow = GameObject::Create("RampRow")->AddComponent<Stair>();
    rampRow->transform()->SetPosition({0, 3, 10});
    ramp->stair = rampRow;
    character->transform()->SetPosition({0, 2, 11});
    // The timer is static and may hold a time from an earlier case. With it reset and the clock at
    // 5, the wait is over, so silence for the upper module is due to the module.
    Hole::feedback.Reset();
    Time::time = 5;

    Collider& upper = Touching(false);
    for (Behaviour* element : std::initializer_list<Behaviour*>{hole, boost, ramp})
        element->OnContactStart(upper);
    CHECK(character->SideLength() == 4);
    CHECK(character->speedBoost == 0);
    CHECK(character->transform()->position() == Vector3{0, 2, 11});
    CHECK(feedback->played.empty());

    Collider& foot = Touching(true);
    ramp->OnContactStart(foot);
    // The row is at height 3 and the character ends at 4, one above it. It keeps its own z of 11
    // and does not take the row's 10.
    CHECK(character->transform()->position() == Vector3{0, 4, 11});
    // Starting from 3 tells the two outcomes apart: a restart gives 8, adding would give 11.
    character->speedBoost = 3;
    boost->OnContactStart(foot);
    CHECK(character->speedBoost == 8); // restarted, not added
    hole->OnContactStart(foot);
    CHECK(character->SideLength() == 0);
    CHECK(Played(Feedback::FailWater) == 1);
}

TEST_CASE_FIXTURE(ElementFixture, "the water feedback plays at most once a second, counted from the start") {
    auto* hole = Element<Hole>();
    Collider& foot = Touching(true);
    Hole::feedback.Reset();
    struct Touch {
        float time;
        bool feedback;
    };
    // After the reset the wait counts from 0, so 0.5 is silent and 1.2 plays. 1.9 and 2.1 come 0.7
    // and 0.9 later and are silent; 2.3 comes 1.1 later and plays. Silent touches do not restart
    // the wait, or 2.3 would be only 0.2 after the last one.
    for (Touch t :
         {Touch{0.5f, false}, Touch{1.2f, true}, Touch{1.9f, false}, Touch{2.1f, false}, Touch{2.3f, true}}) {
        CAPTURE(t.time);
        feedback->played.clear();
        // The touch before emptied the side, so without a refill the check for 0 would pass
        // whatever the hole did.
        character->SetSideLength(3);
        Time::time = t.time;
        hole->OnContactStart(foot);
        CHECK(character->SideLength() == 0);
        CHECK((Played(Feedback::FailWater) == 1) == t.feedback);
    }
}

TEST_CASE_FIXTURE(ElementFixture,
                  "coins count every contact, the feedback and the icon keep their cooldown") {
    ScoreLog scores;
    Collider& foot = Touching(true);
    Coin* coins[] = {Element<Coin>(), Element<Coin>(), Element<Coin>()};
    coins[1]->transform()->SetPosition({1.5f, 2, 40});
    label->text = "?";
    Frames(1);
    CHECK(label->text == "0"); // every coin shows the count when it starts
    feedback->played.clear();

    // Far from any earlier coin of the process: the feedback time is never reset.
    Time::time = 10000;
    coins[0]->OnContactStart(foot);
    coins[1]->OnContactStart(foot); // the same frame
    CHECK(Coin::scoreTotal == 2);
    REQUIRE(scores.seen.size() == 2);
    CHECK(scores.seen[0].Score == 1);
    CHECK(scores.seen[1].TotalScore == 2);
    // The floating score rises from where the coin stood.
    CHECK(scores.seen[0].SourcePosition == Vector3::Zero());
    CHECK(scores.seen[1].SourcePosition == Vector3{1.5f, 2, 40});
    // Two coins at the same time both score but share one feedback and one icon animation.
    CHECK(Played(Feedback::CurrencyGain) == 1);
    CHECK(currency->plays == 1);
    CHECK(label->text == "2");
    CHECK_FALSE(coins[0]->gameObject()->activeSelf());

    // A float near 10000 moves in steps of about 0.001, so the gap of 0.05 survives rounding. It
    // is long enough for both cooldowns.
    Time::time = 10000.05f;
    coins[2]->OnContactStart(foot);
    CHECK(Coin::scoreTotal == 3);
    CHECK(Played(Feedback::CurrencyGain) == 2);
    CHECK(currency->plays == 2);
}

// A plain difference would be 2 - 5000 = -4998, which is below the wait and would keep both silent
// until the clock caught up.
TEST_CASE_FIXTURE(ElementFixture,
                  "a clock started again (a new run in the same process) does not silence the "
                  "coin and water feedback left from the old one") {
    Collider& foot = Touching(true);
    // The previous run played both late in its time.
    Time::time = 5000;
    Element<Coin>()->OnContactStart(foot);
    Element<Hole>()->OnContactStart(foot);
    feedback->played.clear();
    currency->plays = 0;

    // The new run's clock is early: the waits count from its start, as in a fresh process.
    Time::time = 2;
    character->SetSideLength(3);
    Element<Coin>()->OnContactStart(foot);
    Element<Hole>()->OnContactStart(foot);
    CHECK(Played(Feedback::CurrencyGain) == 1);
    CHECK(currency->plays == 1);
    CHECK(Played(Feedback::FailWater) == 1);
}

TEST_CASE_FIXTURE(ElementFixture, "a gate bar ends the run and plays the fall") {
    Element<GateTop>()->OnContactStart(Touching(false));
    CHECK(character->SideLength() == 0);
    CHECK(animator->IsInState("Fall"));
}

TEST_CASE_FIXTURE(ElementFixture,
                  "the finish line answers to the player only, the victory trigger to anything") {
    auto* line = Element<OnCollisionVictory>("FinishLine");
    GameObject* confetti = GameObject::Create("Confetti");
    confetti->SetActive(false);
    line->confetti.emplace_back(confetti);
    manager->gameStage = Stage::Play;

    // The line goes by the Player tag, which the side module does not carry, so even a foot leaves
    // the stage alone.
    line->OnContactStart(Touching(true));
    CHECK(manager->gameStage == Stage::Play);
    CHECK_FALSE(confetti->activeSelf());

    GameObject* top = GameObject::Create("Top");
    top->tag = "Player";
    line->OnContactStart(*top->AddComponent<BoxCollider>());
    CHECK(manager->gameStage == Stage::Bonus);
    CHECK(confetti->activeSelf());
    CHECK(Played(Feedback::FinishLine) == 1);

    // The stage is Bonus by now, and an upper module without the tag still moves it on.
    Element<VictoryTrigger>()->OnContactStart(Touching(false));
    CHECK(manager->gameStage == Stage::Summary);
}
