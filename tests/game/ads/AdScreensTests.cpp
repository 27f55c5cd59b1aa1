// The stand-in's ad screen and the ads message, in the game scene, driven through their names as
// a script would click them.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "AdsSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/ads/AdsMessages.h"
#include "src/ads/FakeAdPanel.h"

using ads_test::AdsSceneFixture;
using ads_test::ConfigureAds;
using engine::Runtime;
using Lines = std::vector<std::string>;

namespace {

// The screen and the message are looked up anew on each Load, since loading the scene makes new
// objects and pointers from an earlier scene would dangle.
struct ScreensFixture : AdsSceneFixture {
    FakeAdPanel* screen = nullptr;
    AdsMessages* messages = nullptr;

    // ConfigureAds has to run before LoadGame, because the option is read for the next scene load;
    // set afterwards it would miss the scene under test.
    void Load(const char* ads) {
        ConfigureAds(ads);
        LoadGame();
        screen = Runtime::FindObjectOfType<FakeAdPanel>();
        messages = Runtime::FindObjectOfType<AdsMessages>();
        REQUIRE(screen);
        REQUIRE(messages);
        RunFor(0.6); // the stand-in's loads of 0.5 s
        // Drops whatever was recorded during loading, so a test's first Take holds only the
        // answers to its own requests.
        Take();
    }
    static bool Click(const char* name, std::string& error) {
        return engine::EventSystem::Current()->ClickByName(name, error);
    }
    std::string Countdown() const { return screen->countdownLabel->text; }
};

} // namespace

TEST_CASE_FIXTURE(ScreensFixture,
                  "the ad screen shows a rewarded ad's countdown, closing early grants nothing") {
    Load("standin:fill=1,load=0.5");
    CHECK_FALSE(screen->isShown());
    Request(AdType::Rewarded, "MultiplyCurrency");
    RunFor(0.3);
    CHECK(screen->isShown());
    CHECK(screen->rewardedAd->activeSelf());
    CHECK_FALSE(screen->interstitialAd->activeSelf());
    // The values checked here and in the next test fit a five-second countdown rounded up to whole
    // seconds: after 0.3 s 4.7 are left and read 5, after 2.2 s 2.8 are left and read 3.
    CHECK(Countdown() == "5");
    // A rewarded ad can be closed at any point of its countdown, at the price of the reward; an
    // interstitial's button is held back instead.
    CHECK(screen->closeAdButton->interactable);

    std::string error;
    REQUIRE_MESSAGE(Click("CloseAdButton", error), error);
    RunFor(0.3);
    CHECK(Take() == Lines{"Started", "Rewarded Skipped MultiplyCurrency"});
    CHECK_FALSE(screen->isShown());
}

TEST_CASE_FIXTURE(ScreensFixture,
                  "a rewarded ad watched to the end pays on the close: Watched, then Skipped") {
    Load("standin:fill=1,load=0.5");
    Request(AdType::Rewarded, "Revive");
    RunFor(2.2);
    CHECK(Countdown() == "3");
    // 5.2 s have now passed in all, so the countdown is over and its label is blank rather than
    // "0".
    RunFor(3);
    CHECK(Countdown().empty());
    std::string error;
    REQUIRE_MESSAGE(Click("CloseAdButton", error), error);
    Frames(1);
    CHECK(Take() == Lines{"Started", "Rewarded Watched Revive", "Rewarded Skipped Revive"});
}

TEST_CASE_FIXTURE(ScreensFixture, "an interstitial's close button waits for its countdown") {
    Load("standin:fill=1,load=0.5");
    Request(AdType::Interstitial, "LevelTransition");
    RunFor(1);
    CHECK(screen->interstitialAd->activeSelf());
    CHECK_FALSE(screen->rewardedAd->activeSelf());
    std::string error;
    // After 1 s the button must refuse the click and the error must name it; 3.1 s in, the same
    // click goes through.
    CHECK_FALSE(Click("CloseAdButton", error));
    CHECK(error.find("CloseAdButton") != std::string::npos);
    RunFor(2.1);
    REQUIRE_MESSAGE(Click("CloseAdButton", error), error);
    Frames(1);
    CHECK(Take() == Lines{"Started", "Interstitial Watched LevelTransition"});
}

TEST_CASE_FIXTURE(ScreensFixture, "the player is told when a rewarded ad cannot be had, for a moment") {
    struct Case {
        const char* ads;
        AdType type;
        bool shows, noConnection;
    };
    const Case cases[] = {
        {"standin:offline", AdType::Rewarded, true, true},
        {"standin:fill=0", AdType::Rewarded, true, false},
        {"standin:fill=0", AdType::Interstitial, false, false},
        {"standin:fill=1,load=0.5", AdType::Rewarded, false, false},
    };
    // Only a rewarded request that fails brings up a message: an interstitial that cannot be
    // filled passes in silence, and a rewarded ad that is loaded simply opens.
    for (const Case& c : cases) {
        CAPTURE(std::string(c.ads));
        CAPTURE(ToString(c.type));
        Load(c.ads);
        Request(c.type, "GainCurrency");
        Frames(1);
        CHECK(messages->isShown() == c.shows);
        if (c.shows) {
            CHECK(messages->noConnectionMessage->gameObject()->activeSelf() == c.noConnection);
            CHECK(messages->notReadyMessage->gameObject()->activeSelf() == !c.noConnection);
            CHECK(messages->content->gameObject()->activeSelf());
            // In, then out again at once: gone after about half a second.
            RunFor(0.3);
            CHECK_FALSE(messages->isShown());
            RunFor(0.3);
            CHECK_FALSE(messages->content->gameObject()->activeSelf());
        }
        // The reset clears the world for the next row, and the game scenes are registered again so
        // that the next Load has a scene to load.
        Runtime::Reset();
        stilt::RegisterGameScenes();
    }
}
