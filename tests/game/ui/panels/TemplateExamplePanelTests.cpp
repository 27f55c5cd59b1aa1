// The example scene's mock level: the example panel's events and the level slider.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/meta/MetaSceneFixture.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelProgressAdded.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelTransitionStarted.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/game/GameManager.h"
#include "src/ui/panels/HomePanel.h"
#include "src/ui/panels/LevelSelectSlider.h"
#include "src/ui/panels/TemplateExamplePanel.h"

using meta_test::MetaSceneFixture;

namespace {

// Every event of the mock level, one line each.
struct MockLevelLog {
    // Kept in the order of arrival, so comparing the list checks the order of events as well as
    // their values.
    std::vector<std::string> lines;
    MockLevelLog() {
        LevelStarted::AddListener<&MockLevelLog::OnStarted>(this);
        ScoreAdded::AddListener<&MockLevelLog::OnScore>(this);
        LevelProgressAdded::AddListener<&MockLevelLog::OnProgress>(this);
        LevelFinished::AddListener<&MockLevelLog::OnFinished>(this);
        LevelTransitionStarted::AddListener<&MockLevelLog::OnTransition>(this);
    }
    ~MockLevelLog() {
        LevelStarted::RemoveListener<&MockLevelLog::OnStarted>(this);
        ScoreAdded::RemoveListener<&MockLevelLog::OnScore>(this);
        LevelProgressAdded::RemoveListener<&MockLevelLog::OnProgress>(this);
        LevelFinished::RemoveListener<&MockLevelLog::OnFinished>(this);
        LevelTransitionStarted::RemoveListener<&MockLevelLog::OnTransition>(this);
    }
    // The listeners are registered with this object's address, so a copy would never be
    // registered, yet its destructor would still try to remove itself.
    MockLevelLog(const MockLevelLog&) = delete;
    MockLevelLog& operator=(const MockLevelLog&) = delete;

    void OnStarted(const LevelStarted& e) {
        // The difficulty becomes a whole percentage. Adding 0.5 before the cast rounds it: a float
        // that lands just under 10 still prints as 10% instead of being cut to 9%.
        lines.push_back("Started " + std::to_string(e.LevelIndex) + " " + std::to_string(e.RequiredProgress) +
                        " " + std::to_string(static_cast<int>(e.Difficulty * 100 + 0.5f)) + "%");
    }
    void OnScore(const ScoreAdded& e) {
        lines.push_back("Score " + std::to_string(e.Score) + " " + std::to_string(e.TotalScore));
    }
    void OnProgress(const LevelProgressAdded& e) {
        lines.push_back("Progress " + std::to_string(e.Progress) + " " + std::to_string(e.TotalProgress) +
                        "/" + std::to_string(e.RequiredProgress));
    }
    void OnFinished(const LevelFinished& e) {
        lines.push_back("Finished " + std::to_string(e.LevelIndex) + " " +
                        std::string(ToString(e.LevelResult)) + " " + std::to_string(e.TotalScore));
    }
    void OnTransition(const LevelTransitionStarted&) { lines.push_back("Transition"); }
    // Hands over the lines and leaves the log empty, so each comparison covers only what happened
    // since the last Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

struct ExampleFixture : MetaSceneFixture {
    MockLevelLog log;
    TemplateExamplePanel* panel = nullptr;

    // Loads the scene afresh and can be called again within a test. The level index to start from
    // is saved before the call, and the final Take drops whatever the loading itself raised.
    void LoadExample() {
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        engine::Runtime::LoadScene(SceneIndex::Example);
        Frames(2);
        RunFor(0.3);
        panel = Find<TemplateExamplePanel>();
        REQUIRE(panel);
        // No run in this scene: the mock level is the only one.
        CHECK_FALSE(GameManager::instance);
        log.Take();
    }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_CASE_FIXTURE(
    ExampleFixture,
    "the play button starts a mock level whose needs grow with its index, and progress wins it") {
    struct Case {
        int index;
        Lines start;
    };
    // Both the need and the difficulty grow with the index plus one: index 4 needs 5 * 10 = 50
    // progress at 5 * 10 = 50%.
    const Case cases[] = {
        {0, {"Started 0 10 10%", "Score 0 0", "Progress 0 0/10"}},
        {4, {"Started 4 50 50%", "Score 0 0", "Progress 0 0/50"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.index);
        GameState::Default().Get<LevelIndexSavable>()->SetValue(c.index);
        LoadExample();
        CHECK_FALSE(panel->isShown());
        REQUIRE(Click("PlayButton"));
        RunFor(0.3);
        CHECK(log.Take() == c.start);
        CHECK(panel->isShown());
    }
    // Level 4 needs ten progress clicks; the tenth wins.
    for (int i = 0; i < 9; ++i)
        REQUIRE(Click("AddProgressButton"));
    // Drops the nine progress lines, 9 * 5 = 45 so far. The next click makes 50/50 and wins, and
    // the win carries the 10 points scored in between.
    log.Take();
    REQUIRE(Click("AddScoreButton"));
    REQUIRE(Click("AddProgressButton"));
    CHECK(log.Take() == Lines{"Score 10 10", "Progress 5 50/50", "Finished 4 Completed 10"});
}

TEST_CASE_FIXTURE(
    ExampleFixture,
    "progress beyond the requirement is capped and wins again, fail and win name their own index") {
    LoadExample();
    REQUIRE(Click("PlayButton"));
    RunFor(0.3);
    REQUIRE(Click("AddProgressButton"));
    REQUIRE(Click("AddProgressButton"));
    REQUIRE(Click("AddProgressButton"));
    // The second click reaches 10/10 and wins. The third still reports the 5 it added, but the
    // total stays at 10, and the level finishes once more.
    CHECK(log.Take() == Lines{"Started 0 10 10%", "Score 0 0", "Progress 0 0/10", "Progress 5 5/10",
                              "Progress 5 10/10", "Finished 0 Completed 0", "Progress 5 10/10",
                              "Finished 0 Completed 0"});

    // The saved index moved after the start: the win names the saved one, the fail the started one.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
    REQUIRE(Click("WinButton"));
    REQUIRE(Click("FailButton"));
    CHECK(log.Take() == Lines{"Finished 3 Completed 0", "Finished 0 Failed 0"});
    // A failed mock level is offered a revive like a real one; declining it ends with the
    // curtain, which takes the example panel away and brings the home screen back.
    RunFor(0.5);
    // The half second before this lets the revive offer come in, as its button has to be
    // clickable.
    REQUIRE(Click("DeclineReviveButton"));
    RunFor(1.5);
    CHECK_FALSE(panel->isShown());
    CHECK(Find<HomePanel>()->isShown());
}

TEST_CASE_FIXTURE(ExampleFixture,
                  "the level slider jumps to the level moved to, and showing the saved level is no jump") {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(2);
    LoadExample();
    auto* select = Find<LevelSelectSlider>();
    REQUIRE(select);
    engine::Slider* slider = select->slider.get();
    // The saved index counts from 0 and the slider from 1, so a saved 2 shows as 3, and moving the
    // slider to 7 saves 6.
    CHECK(slider->value() == 3);
    CHECK(select->levelIndexLabel->text == "3");
    CHECK(log.Take().empty());

    slider->SetValue(7);
    CHECK(GameState::Default().Get<LevelIndexSavable>()->value() == 6);
    CHECK(select->levelIndexLabel->text == "7");
    // A move of the slider is a jump: it saves the index and raises one transition.
    CHECK(log.Take() == Lines{"Transition"});

    // Shown again after the saved level moved on: it follows, without a jump of its own.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(9);
    // Switching the object off and on makes the slider read the saved level again; saving the
    // index alone is not relied on to move it.
    select->gameObject()->SetActive(false);
    select->gameObject()->SetActive(true);
    CHECK(slider->value() == 10);
    CHECK(GameState::Default().Get<LevelIndexSavable>()->value() == 9);
    // Following the saved level sets the slider as well, and that must not count as a move, or
    // each showing would start a transition.
    CHECK(log.Take().empty());
}
