// The same seed plays the same run, also twice in one process: the built-in player plays the first
// shipped level through the screens (policy, home, level, summary) from fresh saves, and the second
// play's trace of every delivered event, frame by frame, is the first one's. Class-wide state left
// by the first play (a feedback time, a timer, a remembered pick) would show as a difference.
#include <doctest/doctest.h>

#include <cstdio>
#include <string>

#include "app/autoplay/AutoPlayer.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "src/ads/InterstitialAdPlacement.h"
#include "src/analytics/DailyActivityManager.h"
#include "src/core/events/EventQueue.h"
#include "src/core/events/EventRegistry.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/game/LevelManager.h"
#include "tests/game/run/RunFixture.h"

namespace {

struct Trace {
    static inline std::string text;
    static void Record(const Nimbo::Internal::AbstractEvent& event) {
        char head[32];
        std::snprintf(head, sizeof head, "%lld ", static_cast<long long>(engine::Time::frameCount));
        text += head;
        Nimbo::EventRegistry::WriteFields(event, text);
        text += '\n';
    }
};

struct Summaries {
    static inline int ended = 0;
    static void On(const LevelSummaryFinished&) { ++ended; }
};

struct ReplayFixture : run_test::RunFixture {
    LevelSet shipped;
    ReplayFixture() {
        std::string error;
        REQUIRE_MESSAGE(LevelLoader::LoadShipped(shipped, error), error);
        engine::Screen::SetSize(540, 960);
    }
    ~ReplayFixture() { engine::Screen::Reset(); }

    // One play as a fresh start of the game would make it, up to the end of the first summary.
    std::string PlayFirstLevel(unsigned seed) {
        engine::Runtime::Reset();
        stilt::RegisterGameScenes();
        engine::PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        LevelManager::ForgetPlayedLevels();
        InterstitialAdPlacement::ResetTimer();
        DailyActivityManager::ForgetRun();
        LevelSet::SetCurrent(shipped);
        engine::Random::InitState(seed);
        AutoPlayer player;
        engine::Runtime::AddSystem(&player);
        Trace::text.clear();
        Summaries::ended = 0;
        LevelSummaryFinished::AddListener<&Summaries::On>();
        Nimbo::Internal::EventQueue::SetObserver(&Trace::Record);
        engine::Runtime::LoadScene(SceneIndex::Game);
        const double limit = 60;
        while (Summaries::ended == 0 && engine::Time::unscaledTimeAsDouble < limit)
            engine::Runtime::Frame(1.0 / 60.0);
        Nimbo::Internal::EventQueue::SetObserver(nullptr);
        LevelSummaryFinished::RemoveListener<&Summaries::On>();
        engine::Runtime::RemoveSystem(&player);
        engine::Runtime::Reset();
        REQUIRE_MESSAGE(Summaries::ended == 1, "the first level was not won and summed up within a minute");
        return Trace::text;
    }
};

} // namespace

TEST_CASE_FIXTURE(ReplayFixture, "the first level played twice in one process with the same seed gives the "
                                 "same trace, event by event and frame by frame") {
    const std::string first = PlayFirstLevel(7);
    CHECK(first.find("\"event\":\"PolicyAccepted\"") != std::string::npos);
    CHECK(first.find("\"LevelResult\":\"Completed\"") != std::string::npos);
    const std::string second = PlayFirstLevel(7);
    // Compared whole, but on a difference the first differing line says where the runs parted.
    if (first != second) {
        std::size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        const std::size_t line = first.rfind('\n', at) + 1;
        MESSAGE("first: " << first.substr(line, first.find('\n', line) - line));
        MESSAGE("second: " << second.substr(line, second.find('\n', line) - line));
    }
    CHECK(first == second);
}
