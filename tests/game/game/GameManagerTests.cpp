/*
 * Drives the stage machine of a run through a small scene built in code and checks what it raises,
 * when, and whether the scene is built again. Tests start a run by event, then call the manager
 * directly for the bonus, a defeat or a victory, and read the stage, the character's animator and
 * the recorded finishes. The scene is built again on each load, so objects have to be looked up
 * anew after one, while the saves, the build counter and the coin counters are shared and outlive
 * it.
 */
#include <doctest/doctest.h>

#include "engine/core/EngineFixture.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Animator.h"
#include "src/character/CharacterController.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/ReviveDeclined.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/game/GameManager.h"
#include "src/level/Chest.h"
#include "src/level/Coin.h"

using namespace engine;
using Stage = GameManager::GameStage;

namespace {

// Counts what the stage machine raises, frame by frame.
struct Finishes {
    // The frame is kept to tell a finish raised inside the call from one raised later.
    std::vector<std::pair<LevelResult, std::int64_t>> seen; // result, frame
    std::vector<int> scores;
    std::vector<int> started;
    // The listeners are bound to this object's address, so the destructor has to remove the same
    // pair before the vectors go.
    Finishes() {
        LevelFinished::AddListener<&Finishes::OnFinished>(this);
        LevelStarted::AddListener<&Finishes::OnStarted>(this);
    }
    ~Finishes() {
        LevelFinished::RemoveListener<&Finishes::OnFinished>(this);
        LevelStarted::RemoveListener<&Finishes::OnStarted>(this);
    }
    void OnFinished(const LevelFinished& e) {
        scores.push_back(e.TotalScore);
        seen.emplace_back(e.LevelResult, Time::frameCount);
    }
    void OnStarted(const LevelStarted& e) { started.push_back(e.LevelIndex); }
};

// A game scene of its own: two character models, the character, a chest and the stage machine.
struct GameSceneFixture : testing::EngineFixture {
    // Static because the scene builder captures nothing. It counts across reloads and is set back
    // in the constructor, so each test starts with one build.
    static inline int builds = 0;
    GameSceneFixture() {
        // An empty store in memory makes each test a first run. The reloads have to follow it, or
        // state read by an earlier test would remain.
        PreferenceStore::SetCurrent(
            std::make_unique<PreferenceStore>(std::make_shared<MemoryPrefsBackend>()));
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        builds = 0;
        Runtime::RegisterScene(0, "Game", [] {
            ++builds;
            GameObject* root = GameObject::Create("Character");
            auto* character = root->AddComponent<CharacterController>();
            GameObject* trail = GameObject::Create("Trail", root->transform());
            // The trail starts switched off, so a test can see that starting a run switches it on.
            trail->SetActive(false);
            character->particleTrail.emplace_back(trail);
            auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
            // The order matters: the first model is the one a new player owns and the one that
            // stands in for an unknown choice. The list is filled after the manager is added but
            // still within the scene's construction, before its first frame.
            for (const char* id : {"Default", "Ninja"}) {
                GameObject* model = GameObject::Create(id, root->transform());
                auto* player = model->AddComponent<Player>();
                player->id = id;
                player->type = CollectibleType::Currency;
                model->AddComponent<Animator>();
                manager->players.emplace_back(player);
            }
            GameObject::Create("Chest")->AddComponent<Chest>();
        });
        Runtime::LoadScene(0);
        Frames(1);
        // The builder gives the chest no animator, so it is added here for the first build alone.
        // A test that reloads and needs the chest to open has to add it again.
        Chest::instance->animator = Chest::instance->gameObject()->AddComponent<Animator>();
    }
    ~GameSceneFixture() { PreferenceStore::SetCurrent(nullptr); }
    // Looked up at each call, because a reload replaces the manager and a kept reference would
    // dangle.
    static GameManager& Manager() { return *GameManager::instance; }
    static Animator* CharacterAnimator() { return CharacterController::instance->characterAnimator.get(); }
};

} // namespace

TEST_CASE_FIXTURE(GameSceneFixture,
                  "a first run owns exactly the first character and plays it, later runs seed nothing") {
    auto collection = GameState::Default().Get<CollectionSavable>();
    CHECK(collection->IsUnlocked("Default"));
    CHECK_FALSE(collection->IsUnlocked("Ninja"));
    CHECK(Manager().players[0]->gameObject()->activeSelf());
    CHECK_FALSE(Manager().players[1]->gameObject()->activeSelf());
    // The character is animated by the chosen model's own Animator, not by one on the root.
    CHECK(CharacterAnimator() == Manager().players[0]->GetComponent<Animator>());

    // Ninja is chosen here without being unlocked. The next build plays it all the same and leaves
    // the collection as it was.
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue("Ninja");
    Runtime::LoadScene(0);
    Frames(1);
    CHECK(builds == 2);
    CHECK_FALSE(GameState::Default().Get<CollectionSavable>()->IsUnlocked("Ninja")); // no seeding
    CHECK(Manager().players[1]->gameObject()->activeSelf());
    CHECK_FALSE(Manager().players[0]->gameObject()->activeSelf());
}

TEST_CASE_FIXTURE(GameSceneFixture,
                  "a chosen character this game lacks is said once per run and stays saved, "
                  "and the first character runs in its place") {
    // The line break in the name checks two things: the warning writes it as \n and stays on one
    // line, and the saved value keeps the real character.
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue("Pirate\nforged line");
    LogCapture log;
    // Three builds give one warning, so what has been said is remembered outside the scene's
    // objects.
    for (int load = 0; load < 3; ++load) {
        Runtime::LoadScene(0);
        Frames(1);
    }
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains(LogLevel::Warning, "[GameManager] the saves choose the character \"Pirate\\nforged "
                                          "line\", which this game does not have: the first character runs"));
    CHECK(GameState::Default().Get<LastUnlockedCollectibleSavable>()->value() == "Pirate\nforged line");
    CHECK(Manager().players[0]->gameObject()->activeSelf());
    CHECK_FALSE(Manager().players[1]->gameObject()->activeSelf());
    CHECK(CharacterAnimator() == Manager().players[0]->GetComponent<Animator>());

    // Cleared so that the check below covers just the load with a known character, which has
    // nothing to report.
    log.Clear();
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue("Ninja");
    Runtime::LoadScene(0);
    Frames(1);
    CHECK(log.Lines().empty());
}

TEST_CASE_FIXTURE(GameSceneFixture,
                  "a start request enters Play from any stage and LevelStarted carries the saved index") {
    Finishes events;
    GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
    for (Stage from : {Stage::HomeScreen, Stage::Bonus, Stage::Summary}) {
        // The stage is set directly, which skips whatever the normal way there would have raised.
        Manager().gameStage = from;
        // The request carries 7 and the save holds 3: LevelStarted must take its index from the
        // save.
        LevelStartRequested::Raise(7);
        CHECK(Manager().gameStage == Stage::Play);
    }
    CHECK(events.started == std::vector<int>{3, 3, 3});
    CHECK(CharacterController::instance->particleTrail[0]->activeSelf());
    CHECK(CharacterAnimator()->GetBool("SkateBoarding"));
}

TEST_CASE_FIXTURE(GameSceneFixture, "a defeat raises one failed finish in the same frame and stops the run") {
    Finishes events;
    LevelStartRequested::Raise(0);
    Frames(3);
    // A failed finish reports a score of 0 even with 5 coins collected.
    Coin::scoreTotal = 5;
    // No frame runs between this and the defeat, so an equal frame number means the finish was
    // raised within the call itself.
    std::int64_t frame = Time::frameCount;
    Manager().Defeat();
    REQUIRE(events.seen.size() == 1);
    CHECK(events.seen[0] == std::make_pair(LevelResult::Failed, frame));
    CHECK(events.scores == std::vector<int>{0});
    CHECK(Manager().gameStage == Stage::Summary);
    CHECK(CharacterAnimator()->IsInState("Fall"));
    CHECK_FALSE(CharacterController::instance->particleTrail[0]->activeSelf());

    Manager().Victory(); // after a defeat: nothing
    // Two seconds is longer than the one second a victory waits, so a finish wrongly left pending
    // would have come by now.
    RunFor(2);
    CHECK(events.seen.size() == 1);
    CHECK(builds == 1); // a failed finish does not reload
}

TEST_CASE_FIXTURE(GameSceneFixture,
                  "a victory jumps at once and completes one second later, once, with the run's coins") {
    Finishes events;
    LevelStartRequested::Raise(0);
    Coin::scoreTotal = 37;
    Manager().BonusStage();
    CHECK(Manager().gameStage == Stage::Bonus);
    double at = Time::timeAsDouble;
    Manager().Victory();
    // The second victory and the defeat fall into the wait of the first. Neither may add a finish,
    // restart the wait or change the result.
    Manager().Victory();
    Manager().Defeat(); // after a victory: nothing
    CHECK(CharacterAnimator()->IsInState("Jump"));
    CHECK(events.seen.empty());
    // At 0.95 seconds nothing has come yet; 0.1 more makes 1.05, just past the one second. The
    // score is 37, so the coins are still there when the wait ends.
    RunFor(0.95);
    CHECK(events.seen.empty());
    RunFor(0.1);
    REQUIRE(events.seen.size() == 1);
    CHECK(events.seen[0].first == LevelResult::Completed);
    CHECK(events.scores == std::vector<int>{37});
    CHECK(Time::timeAsDouble - at >= 1.0);
    RunFor(2);
    CHECK(events.seen.size() == 1);
    // A completed finish does not reload by itself.
    CHECK(builds == 1);
}

TEST_CASE_FIXTURE(GameSceneFixture, "only a run in Play can start the bonus stage or be lost") {
    Finishes events;
    // The three stages other than Play: in each of them both calls must leave the stage alone and
    // raise nothing.
    for (Stage from : {Stage::HomeScreen, Stage::Bonus, Stage::Summary}) {
        CAPTURE(ToString(from));
        Manager().gameStage = from;
        Manager().BonusStage();
        Manager().Defeat();
        CHECK(Manager().gameStage == from);
    }
    CHECK(events.seen.empty());
}

TEST_CASE_FIXTURE(GameSceneFixture, "the chest opens from ten bonus steps on") {
    // The two values on either side of the limit: 9 leaves the chest shut, 10 opens it.
    for (int steps : {9, 10}) {
        CAPTURE(steps);
        // A new scene for each count, so the second pass starts with a chest that has not been
        // opened and a manager that has not finished a run.
        Runtime::LoadScene(0);
        Frames(1);
        Chest::instance->animator = Chest::instance->gameObject()->AddComponent<Animator>();
        LevelStartRequested::Raise(0);
        Manager().BonusStage();
        // Set before the victory, which is the call that reads it. The check follows without a
        // frame between, so the chest opens at once and does not wait for the finish a second
        // later.
        Coin::scoreMultiplier = steps;
        Manager().Victory();
        CHECK(Chest::instance->animator->IsInState("ChestOpen") == (steps == 10));
    }
}

TEST_CASE_FIXTURE(GameSceneFixture, "the end of a level reloads the scene, the counters start again") {
    struct Case {
        const char* name;
        void (*raise)();
        bool reloads;
    };
    const Case cases[] = {
        {"exited", [] { LevelFinished::Raise(0, LevelResult::Exited, 0); }, true},
        {"summary finished", [] { LevelSummaryFinished::Raise(); }, true},
        {"revive declined", [] { ReviveDeclined::Raise(); }, true},
        {"completed", [] { LevelFinished::Raise(0, LevelResult::Completed, 0); }, false},
        {"failed", [] { LevelFinished::Raise(0, LevelResult::Failed, 0); }, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // The counter runs on over the cases, so each one compares with its own starting value.
        int before = builds;
        // Both counters are given values other than zero, so that the reset after a reload can be
        // seen.
        Coin::scoreTotal = 12;
        Coin::scoreMultiplier = 4;
        c.raise();
        Frames(2);
        // One comparison for both kinds of case: exactly one more build where a reload is
        // expected, and a different count where it is not.
        CHECK((builds == before + 1) == c.reloads);
        if (c.reloads) {
            CHECK(Coin::scoreTotal == 0);
            CHECK(Coin::scoreMultiplier == 0);
            // The rebuilt scene waits at the home screen; the next run needs a start request of
            // its own.
            CHECK(Manager().gameStage == Stage::HomeScreen);
        }
    }
}
