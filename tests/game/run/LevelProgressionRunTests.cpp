// The level progression in the real game scene on the shipped levels: the list in order, then
// random levels past the recent ones, each laid by the track builder.
#include <doctest/doctest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/run/RunFixture.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/game/LevelManager.h"
#include "src/level/LevelMaker.h"

using namespace run_test;

namespace {

struct Starts {
    static inline int heard = 0;
    static void On(const LevelStarted&) { ++heard; }
};

struct ProgressionRun : RunFixture {
    LevelSet shipped;
    ProgressionRun() {
        LevelManager::ForgetPlayedLevels();
        std::string error;
        REQUIRE_MESSAGE(LevelLoader::LoadShipped(shipped, error), error);
        LevelSet::SetCurrent(shipped);
    }
    ~ProgressionRun() { LevelManager::ForgetPlayedLevels(); }

    // Loads the game scene on this saved index; returns the definition the track was built from.
    static int LoadAt(int levelIndex) {
        GameState::Default().Get<LevelIndexSavable>()->SetValue(levelIndex);
        engine::Runtime::LoadScene(SceneIndex::Game);
        Frames(2);
        const LevelSet& set = LevelSet::Current();
        const LevelDefinition* level = LevelMaker::instance ? LevelMaker::instance->Level() : nullptr;
        for (std::size_t i = 0; i < set.levels.size(); ++i)
            if (level == &set.levels[i]) return static_cast<int>(i);
        return -1;
    }
};

} // namespace

TEST_CASE_FIXTURE(ProgressionRun,
                  "the game scene plays the shipped levels in order, then random recent-free ones") {
    const int count = static_cast<int>(shipped.levels.size());
    REQUIRE(count > 4);
    for (int index = count - 3; index < count; ++index)
        CHECK(LoadAt(index) == index);

    const int first = LoadAt(count);
    CHECK(first >= 2);
    CHECK(first < count - 3);
    // A run lost on it reloads the same index: the same track again.
    CHECK(LoadAt(count) == first);
    const int second = LoadAt(count + 1);
    CHECK(second >= 2);
    CHECK(second != first);

    // The stage machine alone answers the play button.
    Starts::heard = 0;
    LevelStarted::AddListener<&Starts::On>();
    LevelStartRequested::Raise(count + 1);
    LevelStarted::RemoveListener<&Starts::On>();
    CHECK(Starts::heard == 1);
}
