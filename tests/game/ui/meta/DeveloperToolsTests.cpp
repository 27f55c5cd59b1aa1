// The developer tools in the game scene: the seven-tap switch on the home title, the developer
// panel and its helpers, simulated ads and clearing the saves.
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MetaSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/ads/FakeAdPanel.h"
#include "src/core/events/DeveloperPanelRequested.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/DeveloperModeSavable.h"
#include "src/core/save/FakeAdsSavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/MusicSettingSavable.h"
#include "src/ui/meta/DeveloperModeToggle.h"
#include "src/ui/meta/DeveloperPanel.h"
#include "src/ui/meta/FPSCounter.h"
#include "src/ui/meta/PolicyPanel.h"
#include "src/ui/panels/HomePanel.h"

using meta_test::MetaSceneFixture;
using Lines = std::vector<std::string>;

namespace {

// Loads the game scene, works the developer tools by clicks, pointer presses and raised events,
// then checks the saved settings, the panels shown and the recorded ad answers. The tests share
// the saved DeveloperModeSavable and the DeveloperPanelRequested event, which they count or raise
// themselves to open the panel without tapping. Saves that a screen depends on are set before
// LoadHome, and panels get 0.3 s to settle before they are looked at.
bool DeveloperMode() {
    return GameSettings::Default().Get<DeveloperModeSavable>()->value();
}

// Counts the raises of the event for as long as it lives. The listener is bound to this object's
// address, so the destructor must take it off again, and copies are ruled out because a copy would
// never have been added.
struct Requests {
    int count = 0;
    Requests() { DeveloperPanelRequested::AddListener<&Requests::On>(this); }
    ~Requests() { DeveloperPanelRequested::RemoveListener<&Requests::On>(this); }
    Requests(const Requests&) = delete;
    Requests& operator=(const Requests&) = delete;
    void On(const DeveloperPanelRequested&) { ++count; }
};

struct DeveloperFixture : MetaSceneFixture {
    // Taps the title `count` times, `gap` seconds apart.
    void Taps(int count, double gap) {
        for (int i = 0; i < count; ++i) {
            // The wait is one frame at 60 a second short of the gap: 0.2 s becomes about 0.183 s.
            // The first tap does not wait, so a pause between two series is the caller's to add.
            if (i > 0) RunFor(gap - 1.0 / 60.0);
            REQUIRE(Click("DeveloperModeToggle"));
        }
    }
};

} // namespace

TEST_CASE_FIXTURE(DeveloperFixture,
                  "seven quick taps on the home title switch developer mode, fewer or slow ones do not") {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> series; // taps, seconds between them
        int toggles;
    };
    // The last case tells a reset from a plain count. Its thirteen taps would switch twice if the
    // pause were ignored, at the seventh and, as a series goes on from one, at the thirteenth.
    const Case cases[] = {
        {"seven quick taps", {{7, 0.2}}, 1},
        {"six quick taps", {{6, 0.2}}, 0},
        {"seven taps half a second apart", {{7, 0.5}}, 0},
        {"six quick, a pause, seven quick", {{6, 0.2}, {7, 0.2}}, 1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // The setting outlives a scene load, so a mode left on by the case before would turn the
        // expected result around.
        GameSettings::Default().Get<DeveloperModeSavable>()->SetValue(false);
        LoadHome();
        Requests requests;
        for (std::size_t s = 0; s < c.series.size(); ++s) {
            if (s > 0) RunFor(0.6);
            Taps(c.series[s].first, c.series[s].second);
        }
        CHECK(requests.count == c.toggles);
        CHECK(DeveloperMode() == (c.toggles % 2 == 1));
        RunFor(0.3);
        CHECK(Find<DeveloperPanel>()->isShown() == (c.toggles > 0));
    }
    // After a toggle the series goes on from one: six more quick taps toggle again.
    auto* toggle = Find<DeveloperModeToggle>();
    toggle->counter = 1;
    // Both fields set by hand stand for a toggle just made. No frame runs during the six direct
    // calls, so no time passes to break the series and 1 + 6 reaches seven.
    toggle->lastClicked = engine::Time::unscaledTime;
    const bool before = DeveloperMode();
    for (int i = 0; i < 6; ++i)
        toggle->OnClick();
    CHECK(DeveloperMode() != before);
    CHECK(toggle->counter == 1);
}

TEST_CASE_FIXTURE(
    DeveloperFixture,
    "the toggle goes off the same way and still opens the panel, whose close button leads home") {
    GameSettings::Default().Get<DeveloperModeSavable>()->SetValue(true);
    LoadHome();
    // The developer button shows only in developer mode.
    CHECK(engine::Runtime::Find("DeveloperButton"));
    Taps(7, 0.1);
    CHECK_FALSE(DeveloperMode());
    RunFor(0.3);
    CHECK(Find<DeveloperPanel>()->isShown());
    CHECK_FALSE(Find<HomePanel>()->isShown());
    CHECK_FALSE(engine::Runtime::Find("DeveloperButton"));

    REQUIRE(Click("CloseDeveloperButton"));
    RunFor(0.3);
    CHECK_FALSE(Find<DeveloperPanel>()->isShown());
    CHECK(Find<HomePanel>()->isShown());
}

TEST_CASE_FIXTURE(DeveloperFixture, "taps that land elsewhere, or on a screen over the title, do not count") {
    LoadHome();
    // The panel covers the title: the same point now hits the panel's backdrop.
    auto* toggle = Find<DeveloperModeToggle>();
    const engine::Vector2 title = toggle->GetComponent<engine::RectTransform>()->GetWorldRect().center();
    CHECK(toggle->IsUnder(title));
    CHECK_FALSE(toggle->IsUnder({title.x, 5}));
    // Raised directly, so the panel opens while developer mode is still off and the last check can
    // tell whether the taps counted.
    DeveloperPanelRequested::Raise();
    RunFor(0.3);
    CHECK_FALSE(toggle->IsUnder(title));
    for (int i = 0; i < 7; ++i) {
        // Fed at a screen point, the press goes to whatever lies on top there; seven would switch
        // the mode if they reached the title.
        engine::Input::FeedPointerPress(title);
        engine::Input::FeedPointerRelease(title);
        Frames(6);
    }
    CHECK_FALSE(DeveloperMode());
}

TEST_CASE_FIXTURE(DeveloperFixture,
                  "the frame-rate counter averages the last ten frames, the empty slots counting as zero") {
    LoadHome();
    DeveloperPanelRequested::Raise();
    Frames(1);
    auto* counter = Find<FPSCounter>();
    REQUIRE(counter);
    CHECK(engine::Application::targetFrameRate() == 60);
    // Frames run so far may have left rates in the buffer; ten zeros make the averages below start
    // from nothing.
    counter->buffer.assign(10, 0.0f);
    // Frames of 1/32 s are exact in binary: 32 frames a second.
    const std::pair<int, const char*> expected[] = {
        {1, "3 FPS"}, {5, "16 FPS"}, {9, "28 FPS"}, {10, "32 FPS"}, {25, "32 FPS"}};
    int run = 0;
    for (auto [frames, shown] : expected) {
        // The frame numbers are totals, so only the difference is run: 1, 4, 4, 1 and 15 frames.
        // The sum is divided by ten however few slots are filled, and the fraction dropped: nine
        // frames give 288 / 10 = 28.8, shown as 28.
        Frames(frames - run, 1.0 / 32.0);
        run = frames;
        CAPTURE(frames);
        CHECK(counter->text->text == shown);
    }
    // A frame of a faster rate enters the average by a tenth.
    Frames(1, 1.0 / 64.0);
    // Nine slots of 32 and one of 64 make 352 / 10 = 35.2.
    CHECK(counter->text->text == "35 FPS");
}

TEST_CASE_FIXTURE(
    DeveloperFixture,
    "the developer panel shows the version and switches simulated ads, which the fake buttons answer") {
    LoadHome();
    DeveloperPanelRequested::Raise();
    RunFor(0.3);
    engine::GameObject* version = engine::Runtime::Find("Version");
    REQUIRE(version);
    CHECK(version->transform()->Find("Value")->gameObject()->GetComponent<engine::Text>()->text ==
          engine::Application::version());

    REQUIRE(Click("FakeAdsToggle"));
    CHECK(GameSettings::Default().Get<FakeAdsSavable>()->value());
    REQUIRE(Click("CloseDeveloperButton"));
    RunFor(0.3);
    // Empties the recorded lines, so that the exact comparisons below see only what the requests
    // add.
    Take();

    auto* screen = Find<FakeAdPanel>();
    Request(AdType::Rewarded, "Revive");
    RunFor(0.3);
    // The ads service stays silent; the simulated screen shows the rewarded answers.
    CHECK(Take() == Lines{"Started"});
    CHECK(screen->isShown());
    CHECK(screen->simulatedRewardedAnswers->activeInHierarchy());
    CHECK_FALSE(screen->simulatedInterstitialAnswers->activeInHierarchy());
    CHECK_FALSE(screen->closeAdButton->gameObject()->activeSelf());
    REQUIRE(Click("FakeRewardedWatchedButton"));
    RunFor(0.3);
    CHECK(Take() == Lines{"Rewarded Watched Revive"});
    CHECK_FALSE(screen->isShown());

    Request(AdType::Interstitial, "LevelTransition");
    RunFor(0.3);
    CHECK(screen->simulatedInterstitialAnswers->activeInHierarchy());
    REQUIRE(Click("FakeInterstitialNotReadyButton"));
    RunFor(0.3);
    // Nothing was taken since the request, so the start and the answer arrive together, in that
    // order.
    CHECK(Take() == Lines{"Started", "Interstitial NotReady LevelTransition"});

    // Switched off again, the service answers at once (not configured) and the screen stays away.
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(false);
    Request(AdType::Rewarded, "Revive");
    RunFor(0.3);
    CHECK(Take() == Lines{"Rewarded Watched Revive"});
    CHECK_FALSE(screen->isShown());
}

TEST_CASE_FIXTURE(DeveloperFixture, "clearing the data leaves a saved file that loads to defaults, and the "
                                    "game starts over as on a first start") {
    engine::prefs_test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.json";
    // Puts a new store on the same file. The old one is let go before the new one opens, and
    // ReloadSets follows so that the sets work from the new store. The second call plays the
    // restart, with values that come from disk.
    auto useFile = [&] {
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::PreferenceStore::SetCurrent(
            std::make_unique<engine::PreferenceStore>(std::make_shared<engine::FilePrefsBackend>(file)));
        ReloadSets();
    };
    useFile();
    // These values differ from the defaults; otherwise the checks after clearing would pass with
    // nothing cleared.
    GameState::Default().Get<CurrencySavable>()->SetValue(750);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(12);
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(false);
    GameSettings::Default().Get<DeveloperModeSavable>()->SetValue(true);
    engine::PreferenceStore::Current().SetInt(RatePanel::RatedKey, 1);
    LoadHome();
    DeveloperPanelRequested::Raise();
    RunFor(0.3);
    REQUIRE(Click("ClearPrefsButton"));
    Frames(2); // the scene loads again

    // What a restart finds on disk: a whole document without the old values.
    std::ifstream in(file);
    // Read before useFile opens the file again, so the text is what clearing left behind. The
    // parse throws on an empty or cut-off document.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    CHECK_NOTHROW((void)nlohmann::json::parse(text));
    useFile();
    CHECK_FALSE(engine::PreferenceStore::Current().HasKey(RatePanel::RatedKey));
    CHECK(GameState::Default().Get<CurrencySavable>()->value() == 0);
    CHECK(GameState::Default().Get<LevelIndexSavable>()->value() == 0);
    CHECK(GameSettings::Default().Get<MusicSettingSavable>()->value());
    CHECK_FALSE(DeveloperMode());
    CHECK_FALSE(GameSettings::Default().Get<PolicyAcceptedSavable>()->value());
    // The reloaded scene asks for the policy, as a first start does.
    CHECK(Find<PolicyPanel>()->isShown());
    CHECK_FALSE(Find<HomePanel>()->isShown());
    // Lets go of the file store while its folder still exists; the folder object is destroyed when
    // the test body ends.
    engine::PreferenceStore::SetCurrent(nullptr);
}
