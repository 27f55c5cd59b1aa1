// The screens around a run in the real game scene, headless: first start, policy, home, play,
// leaving the level, the next scene and a second start on the same saves.
#include <doctest/doctest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/EngineSystems.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/events/EscapeClicked.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/PolicyAccepted.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/LevelLoader.h"
#include "src/level/LevelSet.h"
#include "src/scene/GameScenes.h"
#include "src/ui/panels/Panel.h"

using namespace engine;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Stage = GameManager::GameStage;

namespace {

// Plays a first start and a restart in one process by clicking named buttons and comparing the
// panels shown after each step. Heard collects events in static storage, so its record outlives
// scene loads and the fixture has to empty it before a test. FlowFixture keeps the saves in one
// preferences file. QuitProgram flushes that file, and StartProgram puts a new store on it and
// reloads both save registries, so the second start is judged by what was flushed.
struct Heard {
    static inline int accepted = 0;
    static inline std::vector<LevelFinished> finished;
    static inline std::vector<int> started;
    static void Accepted(const PolicyAccepted&) { ++accepted; }
    static void Finished(const LevelFinished& e) { finished.push_back(e); }
    static void Started(const LevelStarted& e) { started.push_back(e.LevelIndex); }
};

// The game scene on the shipped levels, saving to a data dir of its own that survives "restarts".
struct FlowFixture : testing::EngineFixture {
    // The process id keeps test programs running side by side out of each other's saves.
    fs::path dataDir = fs::temp_directory_path() / ("stilt-flow-" + std::to_string(getpid()));
    std::unique_ptr<EngineSystems> systems;

    FlowFixture() {
        // Files left by an earlier process with the same id would make the first start look like a
        // later one, and the policy might not appear.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        AssetDatabase::Clear();
        std::string error;
        REQUIRE_MESSAGE(DesignLoader::Load(error), error);
        LevelSet set;
        REQUIRE_MESSAGE(LevelLoader::LoadShipped(set, error), error);
        LevelSet::SetCurrent(set);
        Heard::accepted = 0;
        Heard::finished.clear();
        Heard::started.clear();
        PolicyAccepted::AddListener<&Heard::Accepted>();
        LevelFinished::AddListener<&Heard::Finished>();
        LevelStarted::AddListener<&Heard::Started>();
        systems = std::make_unique<EngineSystems>(false);
        stilt::RegisterGameScenes();
    }
    ~FlowFixture() {
        // Listeners go first, so nothing raised during the teardown lands in Heard.
        PolicyAccepted::RemoveListener<&Heard::Accepted>();
        LevelFinished::RemoveListener<&Heard::Finished>();
        LevelStarted::RemoveListener<&Heard::Started>();
        systems.reset();
        Runtime::Reset();
        // The registries are shared by the whole process; reloading them with no store set keeps
        // this test's saves out of the next one.
        PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        AssetDatabase::Clear();
        LevelSet::SetCurrent({});
        // With an error code remove_all reports a failure instead of throwing, and a throw out of
        // a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    // A start of the program: the saves read from the data dir, the game scene loaded.
    void StartProgram() {
        Runtime::Reset();
        auto backend = std::make_shared<FilePrefsBackend>(dataDir / "prefs.json");
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(backend));
        // Reload has to follow SetCurrent, or the registries would read from the store of the
        // previous start.
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        stilt::RegisterGameScenes();
        Runtime::LoadScene(SceneIndex::Game);
        Frames(2);
    }
    // Requiring the flush makes a failed write show here, not as a puzzling wrong screen after the
    // next start.
    void QuitProgram() { REQUIRE(PreferenceStore::Current().Flush()); }

    // Names come in the order of Panel::All(), so comparing with a list checks that order too and
    // rejects any extra panel.
    static Names Shown() {
        Names names;
        for (const Panel* panel : Panel::All())
            if (panel->isShown()) names.push_back(panel->gameObject()->name);
        return names;
    }
    static void Click(const char* name) {
        std::string error;
        REQUIRE_MESSAGE(EventSystem::Current()->ClickByName(name, error), error);
        Frames(1);
    }
    // Asks by really clicking, but runs no frame to deliver the click. After a true answer the
    // next frame may act on it, so the test uses this last on a button that works.
    static bool Clickable(const char* name) {
        std::string error;
        return EventSystem::Current()->ClickByName(name, error);
    }
};

} // namespace

TEST_CASE_FIXTURE(FlowFixture,
                  "first start, policy, home, play, back out of the level, home again; then a second start") {
    GameState::Default().Get<LevelIndexSavable>();
    StartProgram();
    // The policy at once, without animation, and nothing else.
    CHECK(Shown() == Names{"PolicyPanel"});
    CHECK_FALSE(Clickable("PlayButton"));

    Click("AcceptButton");
    CHECK(Heard::accepted == 1);
    CHECK(Shown() == Names{"HomePanel", "CurrencyPanel"});
    CHECK(GameSettings::Default().Get<PolicyAcceptedSavable>()->value());
    // Half a second more catches an acceptance raised a second time by something delayed.
    RunFor(0.5);
    CHECK(Heard::accepted == 1);

    Click("PlayButton");
    REQUIRE(Heard::started.size() == 1);
    CHECK(Heard::started[0] == GameState::Default().Get<LevelIndexSavable>()->value());
    CHECK(GameManager::instance->gameStage == Stage::Play);
    CHECK(Shown() == Names{"LevelPanel"});

    // The level layer runs: the progress bar follows the run and the score counts the coins taken.
    RunFor(3);
    // Strictly between the ends: after three seconds the run has moved but has not reached the
    // finish.
    auto* bar = Runtime::Find("LevelProgressBar")->GetComponent<Slider>();
    CHECK(bar->value() > 0);
    CHECK(bar->value() < 1);
    REQUIRE(ScoreAdded::Last());
    const int score = ScoreAdded::Last()->TotalScore;
    CHECK(score > 0);
    RunFor(0.7);
    const int shown = std::stoi(Runtime::Find("ScoreCounter")->GetComponent<Text>()->text);
    // The run goes on during the 0.7 seconds and may take more coins, so the total is read again
    // instead of using score.
    CHECK(shown == ScoreAdded::Last()->TotalScore);

    EscapeClicked::Raise();
    // No frame runs in between: raising the escape event ends the level before Raise returns.
    REQUIRE(Heard::finished.size() == 1);
    CHECK(Heard::finished[0].LevelResult == LevelResult::Exited);
    CHECK(Heard::finished[0].TotalScore == ScoreAdded::Last()->TotalScore);
    Frames(3);
    // The stage machine loaded the scene again: home, without the policy.
    CHECK(GameManager::instance->gameStage == Stage::HomeScreen);
    CHECK(Shown() == Names{"HomePanel", "CurrencyPanel"});
    CHECK(Heard::accepted == 1);
    QuitProgram();

    StartProgram();
    CHECK(Shown() == Names{"HomePanel", "CurrencyPanel"});
    RunFor(1);
    CHECK(Shown() == Names{"HomePanel", "CurrencyPanel"});
    // StartProgram leaves Heard alone, so a count still at 1 means the restart raised no
    // acceptance of its own.
    CHECK(Heard::accepted == 1);
    CHECK(Clickable("PlayButton"));
}
