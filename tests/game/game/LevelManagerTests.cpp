/*
 * Runs a LevelManager through simulated scene loads and checks which level it picks, spawns and
 * announces for a given index. ProgressionFixture owns the level assets, builds the manager over
 * them and runs one frame, so a test can read the result right after Manager() returns. The index
 * in play comes from the saved LevelIndexSavable, so it has to be saved before the manager is
 * built. The list of played levels is static and outlives a manager, which is what lets Reload()
 * imitate a scene change and why the fixture clears it. Events raised by hand stand for the rest
 * of the game, and Announcements records the replies.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/save/SaveFixture.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelSpawned.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelTransitionStarted.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/game/CustomLevel.h"
#include "src/game/LevelManager.h"

using namespace engine;

namespace {

// Counts what the manager announces.
struct Announcements {
    // Bare pointers taken from the event, owned by the fixture's assets. After Levels() replaces
    // the assets, only the number of entries may still be read.
    std::vector<const CustomLevel*> spawned;
    std::vector<LevelStarted> started;
    Announcements() {
        LevelSpawned::AddListener<&Announcements::OnSpawned>(this);
        LevelStarted::AddListener<&Announcements::OnStarted>(this);
    }
    // The listeners are bound to this object's address, so they have to go before a local
    // Announcements leaves its scope.
    ~Announcements() {
        LevelSpawned::RemoveListener<&Announcements::OnSpawned>(this);
        LevelStarted::RemoveListener<&Announcements::OnStarted>(this);
    }
    void OnSpawned(const LevelSpawned& e) { spawned.push_back(e.CustomLevel); }
    void OnStarted(const LevelStarted& e) { started.push_back(e); }
};

struct ProgressionFixture : testing::EngineFixture, testing::SaveFixture {
    std::vector<std::unique_ptr<CustomLevel>> assets;

    ProgressionFixture() {
        // Played levels are static, so picks left by an earlier test would narrow the random
        // choice here. They are cleared on both sides of a test.
        LevelManager::ForgetPlayedLevels();
        // A fixed seed makes the random picks the same on each run, so a failure can be repeated.
        Random::InitState(1);
    }
    ~ProgressionFixture() { LevelManager::ForgetPlayedLevels(); }

    // `count` levels, level i laying definition i; with `objects`, each is also an object "Level<i>".
    void Levels(int count, bool objects = false) {
        // This destroys the previous levels, to which a manager was given bare pointers. Destroy
        // that manager before calling Levels() again.
        assets.clear();
        for (int i = 0; i < count; ++i) {
            auto level = std::make_unique<CustomLevel>();
            // Definition index and list position are equal, so tests can compare the result of
            // DefinitionIndexFor() directly with a position in the list.
            level->definitionIndex = i;
            if (objects) level->levelPrefab = ObjectLevel("Level" + std::to_string(i));
            assets.push_back(std::move(level));
        }
    }
    static Prefab<Transform> ObjectLevel(std::string name) {
        // The lambda holds its own copy of the name, because the prefab may call it after this
        // function has returned.
        return Prefab<Transform>(name, [name] { return GameObject::Create(name)->transform(); });
    }
    // A manager over the levels, woken and started as a scene load does.
    LevelManager* Manager(int minRandom, int playedSize, bool announces = false) {
        LevelManager* manager = nullptr;
        {
            // Levels and limits are assigned inside the scope and the first frame runs after it,
            // so the manager is fully configured before that frame.
            Runtime::ConstructionScope scope;
            manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
            for (const auto& level : assets)
                manager->customLevels.emplace_back(level.get());
            manager->minRandomLevel = minRandom;
            manager->playedLevelsSize = playedSize;
            manager->announcesLevelStart = announces;
        }
        Frames(1);
        return manager;
    }
    // What the next scene load finds: the old manager is gone with its scene.
    LevelManager* Reload(LevelManager* old, int minRandom, int playedSize) {
        // The old manager must be gone before the new one is built, or two would answer the same
        // events. The pointer passed in is dead afterwards; callers overwrite it with the result.
        Runtime::DestroyImmediate(old->gameObject());
        return Manager(minRandom, playedSize);
    }
    static void SaveIndex(int index) { GameState::Default().Get<LevelIndexSavable>()->SetValue(index); }
    // A missing level reads as "none", so a failed check prints a name rather than dereferencing
    // null.
    static std::string Spawned(const LevelManager* manager) {
        const GameObject* level = manager->CurrentLevelInstance();
        return level ? level->name : "none";
    }
};

} // namespace

TEST_CASE("CheckValueAndAssign keeps a value below the limit and names the replacement it makes") {
    LogCapture log;
    CHECK(LevelManager::CheckValueAndAssign(3, 5, 9, "[LevelManager] x {0} y") == 3);
    CHECK(log.Lines().empty());
    // The limit itself is already too large: 5 is not below 5, so the replacement 9 is returned
    // and also fills the {0} of the message.
    CHECK(LevelManager::CheckValueAndAssign(5, 5, 9, "[LevelManager] x {0} y") == 9);
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains(LogLevel::Warning, "[LevelManager] x 9 y"));
}

TEST_CASE_FIXTURE(ProgressionFixture,
                  "values that leave the random choice no candidate become 0 with a warning") {
    struct Case {
        int min, size, usedMin, usedSize;
        // Null where the values are kept and no warning is expected.
        const char* warning;
    };
    // With five levels, a minimum of 2 leaves the candidates 2, 3 and 4. Avoiding two recent ones
    // leaves one choice, so {2, 2} stands; avoiding three leaves none, so the size becomes 0. A
    // minimum of 5 lies past the last level, 4. Negative values are replaced too.
    const Case cases[] = {
        {2, 2, 2, 2, nullptr},
        {5, 0, 0, 0, "[LevelManager] Min Random Level changed to 0!"},
        {2, 3, 2, 0, "[LevelManager] Played Levels Size changed to 0!"},
        {-1, 0, 0, 0, "[LevelManager] Min Random Level changed to 0!"},
        {0, -2, 0, 0, "[LevelManager] Played Levels Size changed to 0!"},
    };
    Levels(5);
    for (const Case& c : cases) {
        CAPTURE(c.min);
        CAPTURE(c.size);
        // Created before the manager and anew for each case, so that warnings given while the
        // manager starts are counted and those of earlier cases are not.
        LogCapture log;
        LevelManager* manager = Manager(c.min, c.size);
        CHECK(manager->UsedMinRandomLevel() == c.usedMin);
        CHECK(manager->UsedPlayedLevelsSize() == c.usedSize);
        // Once per scene load, however often the values are read.
        CHECK(log.Count(LogLevel::Warning) == (c.warning ? 1 : 0));
        if (c.warning) CHECK(log.Contains(LogLevel::Warning, c.warning));
        Runtime::DestroyImmediate(manager->gameObject());
    }
}

TEST_CASE_FIXTURE(ProgressionFixture, "levels come in list order, then at random past the recent ones") {
    Levels(5);
    LevelManager* manager = Manager(2, 2);
    for (int index = 0; index < 5; ++index)
        CHECK(manager->DefinitionIndexFor(index) == index);
    // Only the last two of the five levels are remembered, because the played size is 2.
    CHECK(LevelManager::PlayedLevels() == std::vector<int>{3, 4});
    // Two of the three random candidates are always recent: the choice is forced, 2, 3, 4, 2, ...
    std::vector<int> picks;
    // With 3 and 4 recent, index 5 can only give 2. Now 4 and 2 are recent, so index 6 gives 3,
    // and index 7 gives 4. Six draws cover this cycle twice.
    for (int index = 5; index < 11; ++index)
        picks.push_back(manager->DefinitionIndexFor(index));
    CHECK(picks == std::vector<int>{2, 3, 4, 2, 3, 4});
}

TEST_CASE_FIXTURE(ProgressionFixture,
                  "no random pick is one of the recent levels, and every candidate comes up") {
    struct Case {
        int count, min, size;
    };
    // The last case avoids nothing: its minimum is replaced, and the choice covers every level.
    for (Case c : {Case{5, 2, 2}, Case{6, 0, 1}, Case{10, 2, 3}, Case{4, 1, 1}, Case{5, 5, 0}}) {
        CAPTURE(c.count);
        CAPTURE(c.min);
        CAPTURE(c.size);
        // The cases reuse the same indices with different level counts, so what was played in one
        // must not carry over to the next.
        LevelManager::ForgetPlayedLevels();
        Levels(c.count);
        LevelManager* manager = Manager(c.min, c.size);
        // The checks use the values in effect, not the configured ones: {5, 5, 0} runs with a
        // minimum of 0.
        const int min = manager->UsedMinRandomLevel();
        const int size = manager->UsedPlayedLevelsSize();
        std::vector<int> history;
        // The list is walked in order first. This fills the history with at least `size` entries,
        // which the step back from its end below relies on.
        for (int index = 0; index < c.count; ++index)
            history.push_back(manager->DefinitionIndexFor(index));
        std::set<int> seen;
        for (int index = c.count; index < c.count + 300; ++index) {
            const int pick = manager->DefinitionIndexFor(index);
            CAPTURE(index);
            CHECK(pick >= min);
            CHECK(pick < c.count);
            // Looks at the last `size` picks only. With a size of 0 the range is empty, find
            // returns the end and the check holds for any pick.
            CHECK(std::find(history.end() - size, history.end(), pick) == history.end());
            history.push_back(pick);
            seen.insert(pick);
        }
        // 300 draws are plenty to meet each candidate: for {10, 2, 3} these are the eight levels
        // from 2 to 9.
        CHECK(static_cast<int>(seen.size()) == c.count - min);
        Runtime::DestroyImmediate(manager->gameObject());
    }
}

TEST_CASE_FIXTURE(ProgressionFixture, "an index keeps its level across scene loads until it moves") {
    Levels(10);
    // Index 12 is past the ten levels, so the level is a random pick rather than the one at that
    // position.
    SaveIndex(12);
    LevelManager* manager = Manager(2, 3);
    const int picked = manager->DefinitionIndexFor(12);
    CHECK(picked >= 2);
    const std::vector<int> played = LevelManager::PlayedLevels();
    // One entry, although the manager has already run a frame on this index: asking again for the
    // same index does not count as another play.
    CHECK(played == std::vector<int>{picked});

    // A lost or left level reloads the scene on the same index: the same level, counted once.
    manager = Reload(manager, 2, 3);
    CHECK(manager->DefinitionIndexFor(12) == picked);
    CHECK(LevelManager::PlayedLevels() == played);

    // Moving the saved index is what allows a new pick; reloading alone repeats the old one.
    SaveIndex(13);
    manager = Reload(manager, 2, 3);
    const int next = manager->DefinitionIndexFor(13);
    // The first pick is among the three recent levels to avoid, so the second cannot equal it.
    CHECK(next != picked);
    CHECK(LevelManager::PlayedLevels() == std::vector<int>{picked, next});
}

TEST_CASE_FIXTURE(ProgressionFixture, "after a level not completed the next spawn loads it again") {
    struct Case {
        LevelResult result;
        const char* next;
    };
    // The saved index moves from 1 to 3 in all three cases. Only a completed level lets the move
    // take effect; a failed or exited one is repeated as Level1.
    for (Case c : {Case{LevelResult::Failed, "Level1"}, Case{LevelResult::Exited, "Level1"},
                   Case{LevelResult::Completed, "Level3"}}) {
        CAPTURE(ToString(c.result));
        LevelManager::ForgetPlayedLevels();
        Levels(5, true);
        SaveIndex(1);
        LevelManager* manager = Manager(0, 0);
        REQUIRE(Spawned(manager) == "Level1");
        // Kept as a Ref so that the destruction of the object can be observed after the
        // transition.
        Ref<GameObject> first = manager->CurrentLevelInstance();
        // The result has to be raised before the transition, since the transition picks and spawns
        // the next level according to it.
        LevelFinished::Raise(1, c.result, 0);
        SaveIndex(3);
        LevelTransitionStarted::Raise();
        // The level before is gone at once, not at the end of the frame.
        CHECK(first.IsMissing());
        CHECK(Spawned(manager) == std::string(c.next));
        Runtime::DestroyImmediate(manager->gameObject());
    }
}

TEST_CASE_FIXTURE(ProgressionFixture,
                  "a level object is spawned and announced, a track-only level spawns nothing") {
    // Listens before the manager exists, because the first level is spawned during Manager().
    Announcements heard;
    Levels(3, true);
    LevelManager* manager = Manager(0, 0);
    CHECK(Spawned(manager) == "Level0");
    REQUIRE(heard.spawned.size() == 1);
    CHECK(heard.spawned[0] == assets[0].get());
    // The manager goes first, as the next Levels() call destroys the assets it was built over.
    Runtime::DestroyImmediate(manager->gameObject());

    Levels(3);
    manager = Manager(0, 0);
    LevelTransitionStarted::Raise();
    CHECK(manager->CurrentLevelInstance() == nullptr);
    // Still the one announcement from the first manager: neither the start nor the transition of
    // the second added any.
    CHECK(heard.spawned.size() == 1);
}

TEST_CASE_FIXTURE(ProgressionFixture, "without custom levels there is one error and nothing is spawned") {
    Announcements heard;
    LogCapture log;
    // Levels() was not called, so the list is empty. Start, transition and lookup each need a
    // level, yet the error is logged once and the lookup answers -1.
    LevelManager* manager = Manager(0, 0);
    LevelTransitionStarted::Raise();
    CHECK(manager->DefinitionIndexFor(4) == -1);
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains(LogLevel::Error, "[LevelManager] You have no level prefabs"));
    CHECK(manager->CurrentLevelInstance() == nullptr);
    CHECK(heard.spawned.empty());
}

TEST_CASE_FIXTURE(ProgressionFixture, "a test level is loaded whatever the index") {
    Levels(3, true);
    CustomLevel test;
    test.levelPrefab = ObjectLevel("TestLevel");
    test.definitionIndex = 1;
    SaveIndex(2);
    LevelManager* manager = nullptr;
    {
        // Built by hand because Manager() has no parameter for a test level. The list holds Level0
        // and the saved index is 2, so TestLevel can come from neither.
        Runtime::ConstructionScope scope;
        manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        manager->customLevels.emplace_back(assets[0].get());
        manager->testLevel = &test;
    }
    Frames(1);
    CHECK(Spawned(manager) == "TestLevel");
    // The answer is the test level's own definitionIndex, whatever index is asked for.
    CHECK(manager->DefinitionIndexFor(7) == 1);
    // Loading a test level leaves the list of recent levels untouched.
    CHECK(LevelManager::PlayedLevels().empty());
}

TEST_CASE_FIXTURE(ProgressionFixture, "the same seed picks the same random levels") {
    Levels(10);
    auto picks = [this](std::uint64_t seed) {
        // Both the history and the random state are reset: a history left from the previous run
        // would exclude levels and change the picks even with an equal seed.
        LevelManager::ForgetPlayedLevels();
        Random::InitState(seed);
        LevelManager* manager = Manager(2, 3);
        std::vector<int> chosen;
        // Starts at the level count, 10, so all thirty lookups are random and none comes from list
        // order.
        for (int index = 10; index < 40; ++index)
            chosen.push_back(manager->DefinitionIndexFor(index));
        Runtime::DestroyImmediate(manager->gameObject());
        return chosen;
    };
    const std::vector<int> first = picks(5);
    CHECK(picks(5) == first);
    CHECK(picks(6) != first);
}

TEST_CASE_FIXTURE(ProgressionFixture,
                  "a start request is answered with the curves' progress and difficulty") {
    Announcements heard;
    Levels(3);
    LevelManager* manager = Manager(0, 0, true);
    // Rises by 2.5 for each index: 3 gives 7.5 and 8 gives 20. The curves are set after the
    // manager has started, which works because they are read when a request arrives.
    manager->requiredProgressCurve = AnimationCurve::Linear(0, 0, 10, 25);
    // Rises by 0.2 for each index and passes 1 after index 5, so index 3 shows the plain value and
    // index 8 the clamped one.
    manager->difficultyCurve = AnimationCurve::Linear(0, 0, 10, 2);
    LevelStartRequested::Raise(3);
    LevelStartRequested::Raise(8);
    REQUIRE(heard.started.size() == 2);
    CHECK(heard.started[0].LevelIndex == 3);
    CHECK(heard.started[0].RequiredProgress == 7); // 7.5, truncated
    CHECK(heard.started[0].Difficulty == doctest::Approx(0.6f));
    CHECK(heard.started[1].RequiredProgress == 20);
    CHECK(heard.started[1].Difficulty == 1.0f); // 1.6, clamped

    // Where the stage machine announces the run, the manager stays silent.
    manager->announcesLevelStart = false;
    LevelStartRequested::Raise(4);
    CHECK(heard.started.size() == 2);
}
