// The settings screen in the real game scene, headless: its toggles bound to the settings, the
// click feedback, opening and closing, and the players the toggles steer.
#include <doctest/doctest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Toggle.h"
#include "game/run/RunFixture.h"
#include "game/save/SaveFixture.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/EscapeClicked.h"
#include "src/core/events/VibrationRequested.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/MusicSettingSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/core/save/VibrationsSettingSavable.h"
#include "src/feedback/AmbientSound.h"
#include "src/feedback/CurrencyChangedAudio.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/feedback/Music.h"
#include "src/ui/meta/SettingsPanel.h"
#include "src/ui/panels/HomePanel.h"

using namespace engine;
using Feedback = FeedbackEventData::FeedbackEventType;

namespace {

// Stands in for the scene's feedback manager and keeps what it was asked to play.
class FeedbackRecorder : public FeedbackEventManager {
public:
    std::vector<Feedback> played;
    // Only records and does not call the base class, so a click heard here has no haptics or sound
    // of its own.
    void PlayFeedback(Feedback feedback) override { played.push_back(feedback); }
};

// The haptics requested through the scene's own feedback manager, before the recorder stands in.
struct Haptics {
    // Static because the listener is a plain function without an object. It outlives a test, so
    // the test that uses it sets it to zero first.
    static inline int requested = 0;
    static void On(const VibrationRequested&) { ++requested; }
};

struct SettingsFixture : run_test::RunFixture {
    FeedbackRecorder* feedback = nullptr;
    SettingsPanel* panel = nullptr;

    // Done in the constructor, ahead of any LoadHome, because the scene decides on its first
    // screen while loading.
    SettingsFixture() { GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true); }

    // The game scene on the home screen (the policy was accepted), with the settings as given.
    void LoadHome() {
        Load({LevelModuleDefinition{}});
        panel = Runtime::FindObjectOfType<SettingsPanel>();
        REQUIRE(panel);
        // Added after the load, so what the scene plays while starting goes to its own manager and
        // not into played. The check below makes sure that the recorder really became the
        // instance, or the tests would read an empty list.
        feedback = GameObject::Create("FeedbackRecorder")->AddComponent<FeedbackRecorder>();
        REQUIRE(FeedbackEventManager::instance == feedback);
    }
    // Leaves one UiButtonClicked in played, from the settings button. Tests that count later
    // clicks clear the list after calling this.
    void Open() {
        REQUIRE(Click("SettingsButton"));
        RunFor(0.3);
        REQUIRE(panel->isShown());
    }
    // Finds a panel by the name of its object. A name that no panel carries also gives false.
    static bool Shown(const char* name) {
        for (const Panel* p : Panel::All())
            if (p->gameObject()->name == name) return p->isShown();
        return false;
    }
    // These three read the stored setting, not the toggle, so a test can compare the two. Within
    // the fixture this name hides the Music class, which is why the tests write ::Music for the
    // player.
    static bool Music() { return GameSettings::Default().Get<MusicSettingSavable>()->value(); }
    static bool Sound() { return GameSettings::Default().Get<AudioSettingSavable>()->value(); }
    static bool Vibrations() { return GameSettings::Default().Get<VibrationsSettingSavable>()->value(); }
};

} // namespace

TEST_CASE_FIXTURE(SettingsFixture,
                  "on a first start the settings button opens the screen with every toggle on") {
    Haptics::requested = 0;
    // Listens only around the load, while the scene's own manager is still in charge. A toggle
    // that clicked when it was bound would show up here as a haptic request.
    VibrationRequested::AddListener<&Haptics::On>();
    LoadHome();
    VibrationRequested::RemoveListener<&Haptics::On>();
    // Binding the toggles played no click.
    CHECK(Haptics::requested == 0);
    CHECK_FALSE(panel->isShown());
    Open();
    CHECK_FALSE(Shown("HomePanel"));
    CHECK(feedback->played == std::vector{Feedback::UiButtonClicked});
    CHECK(panel->musicSettingToggle->isOn());
    CHECK(panel->audioSettingToggle->isOn());
    CHECK(panel->vibrationsSettingToggle->isOn());
}

TEST_CASE_FIXTURE(SettingsFixture, "each toggle stores its setting at once, clicks, and steers its players") {
    LoadHome();
    Open();
    // Drops the click of the settings button, so the total at the end counts the toggles alone.
    feedback->played.clear();
    auto* music = Runtime::FindObjectOfType<::Music>();
    auto* ambient = Runtime::FindObjectOfType<AmbientSound>();
    auto* currency = Runtime::FindObjectOfType<CurrencyChangedAudio>();
    REQUIRE(music);
    REQUIRE(ambient);
    REQUIRE(currency);
    testing::BusLog bus;
    struct Case {
        const char* toggle;
        // Points to one of the fixture's static readers, so each row checks its own stored
        // setting.
        bool (*setting)();
        bool musicMuted, soundMuted;
    };
    const Case cases[] = {
        {"MusicSettingToggle", Music, true, false},
        {"AudioSettingToggle", Sound, false, true},
        {"VibrationsSettingToggle", Vibrations, false, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.toggle);
        // Every toggle starts on, so the first click turns it off and the second turns it on
        // again. The next row therefore starts with all settings on and nothing muted.
        for (bool on : {false, true}) {
            CAPTURE(on);
            // Remembered before the click, to show that one click stores exactly one change.
            std::size_t changes = bus.changed.size();
            REQUIRE(Click(c.toggle));
            CHECK(c.setting() == on);
            CHECK(bus.changed.size() == changes + 1);
            // With the music toggle off this is true && true, so the music is muted; switched on
            // again it is false. The sound row leaves the music alone, and the vibration row mutes
            // neither kind of player.
            CHECK(music->source()->mute() == (!on && c.musicMuted));
            CHECK(ambient->source()->mute() == (!on && c.soundMuted));
            CHECK(currency->source()->mute() == (!on && c.soundMuted));
        }
    }
    // Three toggles clicked twice each make six clicks.
    CHECK(feedback->played == std::vector<Feedback>(6, Feedback::UiButtonClicked));
}

TEST_CASE_FIXTURE(SettingsFixture,
                  "the toggles take the stored settings when the screen is made, and only then") {
    // Stored before the load, since the toggles read the settings only when the screen is made.
    // Audio keeps its default of on, so the test sees both values.
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(false);
    GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(false);
    // Created after the two values are stored, so the log holds only what the load itself changes.
    testing::BusLog bus;
    LoadHome();
    // Binding stored nothing (the scene's start unlocks the default character, a game-state matter).
    for (const Savable* changed : bus.changed)
        CHECK(dynamic_cast<const SingleValueSavable<bool>*>(changed) == nullptr);
    CHECK_FALSE(panel->musicSettingToggle->isOn());
    CHECK(panel->audioSettingToggle->isOn());
    CHECK_FALSE(panel->vibrationsSettingToggle->isOn());
    // The stored value reaches the player during the load, without any click on the toggle.
    CHECK(Runtime::FindObjectOfType<::Music>()->source()->mute());

    // A change made elsewhere does not move the toggle.
    GameSettings::Default().Get<AudioSettingSavable>()->SetValue(false);
    // The stored value is now off while the toggle still shows on: it took its value once and does
    // not follow the setting.
    CHECK(panel->audioSettingToggle->isOn());
    CHECK(feedback->played.empty());
}

TEST_CASE_FIXTURE(SettingsFixture,
                  "the back button and the back key close the screen and bring the home screen back") {
    LoadHome();
    // The second pass also shows that the screen opens again after it was closed with the button.
    for (bool byKey : {false, true}) {
        CAPTURE(byKey);
        Open();
        // Removes the opening click, so the single entry checked below must come from closing.
        feedback->played.clear();
        if (byKey)
            EscapeClicked::Raise();
        else
            REQUIRE(Click("BackToHomeButton"));
        RunFor(0.3);
        CHECK_FALSE(panel->isShown());
        CHECK(Shown("HomePanel"));
        CHECK(feedback->played == std::vector{Feedback::UiButtonClicked});
    }
    // Hidden, the back key asks for nothing; a back-to-home request still clicks.
    feedback->played.clear();
    EscapeClicked::Raise();
    CHECK(feedback->played.empty());
    BackToHomeRequested::Raise();
    CHECK(feedback->played == std::vector{Feedback::UiButtonClicked});
    CHECK_FALSE(panel->isShown());
}

TEST_CASE_FIXTURE(SettingsFixture, "the settings screen sets the frame-rate target to 60") {
    // Starts from another value, so the 60 can only have been set by loading the scene.
    Application::SetTargetFrameRate(30);
    LoadHome();
    CHECK(Application::targetFrameRate() == 60);
}
