// The on-screen back button and the level panel's back key, in and out of a level.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/EscapeClicked.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelTransitionFinished.h"
#include "src/core/events/PauseToggled.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/ui/panels/BackToHomeButton.h"
#include "src/ui/panels/LevelPanel.h"

using namespace engine;
using testing::PanelFixture;
using Lines = std::vector<std::string>;

namespace {

// Writes all three events into one list, so a test checks their order as well as their content.
// The list is static and is cleared by the fixture.
struct Heard {
    static inline Lines lines;
    static void Pause(const PauseToggled& e) { lines.push_back(e.IsPaused ? "Pause" : "Resume"); }
    // Writes index, result as a number and total score, so level index 4 left as Exited with 12
    // points reads "Finished 4 2 12".
    static void Finished(const LevelFinished& e) {
        lines.push_back("Finished " + std::to_string(e.LevelIndex) + " " +
                        std::to_string(static_cast<int>(e.LevelResult)) + " " + std::to_string(e.TotalScore));
    }
    static void Home(const BackToHomeRequested&) { lines.push_back("Home"); }
};

struct BackFixture : PanelFixture {
    BackToHomeButton* button = nullptr;

    BackFixture() {
        PreferenceStore::SetCurrent(nullptr);
        // Both are reloaded after the store is reset, so that no values held from an earlier test
        // remain. The level index is stored only after that, or the reload would drop it.
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        // This saved index is the 4 that the tests expect in each "Finished" line.
        GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
        Heard::lines.clear();
        PauseToggled::AddListener<&Heard::Pause>();
        LevelFinished::AddListener<&Heard::Finished>();
        BackToHomeRequested::AddListener<&Heard::Home>();
        // Lasts to the end of the constructor, so the button starts only when its canvas,
        // rectangle and image are in place.
        Runtime::ConstructionScope scope;
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* rect =
            GameObject::Create("BackToHomeButton", canvas->transform())->AddComponent<RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta({100, 100});
        rect->gameObject()->AddComponent<Image>();
        button = rect->gameObject()->AddComponent<BackToHomeButton>();
    }
    // The listeners are static functions, which would go on recording in later tests if they
    // stayed registered.
    ~BackFixture() {
        PauseToggled::RemoveListener<&Heard::Pause>();
        LevelFinished::RemoveListener<&Heard::Finished>();
        BackToHomeRequested::RemoveListener<&Heard::Home>();
    }
    // Clicks through the event system rather than calling the button. If the click finds no
    // target, the test stops with the reason.
    void Click() {
        std::string error;
        REQUIRE_MESSAGE(events.ClickByName("BackToHomeButton", error), error);
        Frames(1);
    }
};

} // namespace

TEST_CASE_FIXTURE(BackFixture,
                  "the back button leaves a running level as Exited, elsewhere it asks for home") {
    Frames(1);
    Click();
    CHECK(Heard::lines == Lines{"Home"});
    Heard::lines.clear();

    LevelStartRequested::Raise(4);
    // One point was added and 12 is the new total. The report must carry the total, not the step.
    ScoreAdded::Raise(1, 12, Vector3::Zero());
    Click();
    // Pause first, then the saved level as Exited (2) with the last total score.
    CHECK(Heard::lines == Lines{"Pause", "Finished 4 2 12"});
    Heard::lines.clear();

    // After the transition to the next level the button is back to asking for home.
    LevelTransitionFinished::Raise();
    Click();
    CHECK(Heard::lines == Lines{"Home"});
    Heard::lines.clear();

    // The next level, left before its first coin, reports none of the level before.
    LevelStartRequested::Raise(5);
    // The request above names level 5, yet the report still says 4, because the index comes from
    // the saved state. The 12 points of the level before must not turn up again either.
    LevelStarted::Raise(4, 0, 0.0f);
    Click();
    CHECK(Heard::lines == Lines{"Pause", "Finished 4 2 0"});
}

TEST_CASE_FIXTURE(BackFixture, "the level panel's back key ends the level only while the panel is shown") {
    LevelPanel* panel = MakePanel<LevelPanel>("LevelPanel");
    Frames(1);
    EscapeClicked::Raise();
    // Before a level starts the panel is hidden, and the key neither pauses nor finishes anything.
    CHECK(Heard::lines.empty());

    LevelStarted::Raise(4, 0, 0.0f);
    ScoreAdded::Raise(1, 3, Vector3::Zero());
    // Already during the show animation.
    CHECK(panel->isShown());
    // No frame has run since LevelStarted, so the key already works while the panel is still
    // appearing. It leaves the level in the same order as the button: pause first, then finish.
    EscapeClicked::Raise();
    CHECK(Heard::lines == Lines{"Pause", "Finished 4 2 3"});
    // The LevelFinished it raised hid it.
    CHECK_FALSE(panel->isShown());
    EscapeClicked::Raise();
    // Still the two lines of the first press, so pressing the key twice cannot finish the level
    // twice.
    CHECK(Heard::lines.size() == 2);
}
