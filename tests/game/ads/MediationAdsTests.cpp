// The ads service's answers through the bus, with the ad network stand-in behind it.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "src/core/events/PolicyAccepted.h"
#include "src/core/save/FakeAdsSavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/PolicyAcceptedSavable.h"

using ads_test::AdsFixture;
using ads_test::TestKeys;
using Lines = std::vector<std::string>;

// Each row is one reason for showing nothing. Missing keys count as Watched, so the player still
// gets the reward or moves on, while a missing connection or an ad that is not loaded is reported
// as such.
TEST_CASE_FIXTURE(AdsFixture, "a request that shows nothing is answered at once, without AdStarted") {
    struct Case {
        const char* what;
        AdsConfiguration keys;
        bool offline;
        // The wait picks the state the request meets: 0 s is before initialization, 0.1 s is
        // initialized but still inside the 0.5 s load, and 1 s is time enough for a load to
        // finish.
        float waitSeconds;
        AdType type;
        const char* answer;
    };
    const Case cases[] = {
        {"not configured",
         {"", "interstitial-unit", "rewarded-unit"},
         false,
         1,
         AdType::Rewarded,
         "Rewarded Watched Revive"},
        {"not configured, interstitial",
         {"", "", ""},
         false,
         1,
         AdType::Interstitial,
         "Interstitial Watched LevelTransition"},
        {"no connection", TestKeys(), true, 1, AdType::Rewarded, "Rewarded NoConnection Revive"},
        {"no interstitial unit",
         {"sdk-key", "", "rewarded-unit"},
         false,
         1,
         AdType::Interstitial,
         "Interstitial Watched LevelTransition"},
        {"nothing loaded yet", TestKeys(), false, 0.1f, AdType::Rewarded, "Rewarded NotReady Revive"},
        {"before initialization", TestKeys(), false, 0, AdType::Interstitial,
         "Interstitial NoConnection LevelTransition"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // Removes the previous row's service before Start makes another, so that two services
        // never answer the same request.
        engine::Runtime::Reset();
        auto settings = Quick();
        settings.offline = c.offline;
        Start(settings, c.keys);
        RunFor(c.waitSeconds);
        Take();
        Request(c.type, c.type == AdType::Rewarded ? "Revive" : "LevelTransition");
        CHECK(Take() == Lines{c.answer});
        // Two seconds are longer than a load and an ad together (0.5 s and 1 s), so a late second
        // answer or an ad opened after all would show up here.
        RunFor(2);
        CHECK(Take().empty());
        CHECK(network->Shown() == nullptr);
    }
}

TEST_CASE_FIXTURE(AdsFixture, "a rewarded ad watched to the end is answered Watched, then Skipped") {
    Start();
    // One second covers initialization and the 0.5 s load, so the request finds an ad ready and
    // opens it at once.
    RunFor(1);
    Request(AdType::Rewarded, "MultiplyCurrency");
    CHECK(Take() == Lines{"Started"});
    REQUIRE(network->Shown());
    CHECK(network->Shown()->placement == "MultiplyCurrency");
    CHECK(network->Shown()->kind == engine::StandInAdNetwork::AdKind::Rewarded);

    // The ad lasts 1 s, so its countdown is at zero by now, yet it stays open until Close is
    // called.
    RunFor(1.1);
    CHECK(network->Shown()->secondsLeft == 0);
    CHECK(network->Close());
    CHECK(Take().empty()); // the network answers on its next poll, as an SDK would
    Frames(1);
    // The reward and the hide are answered separately, in that order, so a listener must not take
    // the Skipped that follows as cancelling the Watched.
    CHECK(Take() == Lines{"Rewarded Watched MultiplyCurrency", "Rewarded Skipped MultiplyCurrency"});
    CHECK(ads->currentSourceId == "MultiplyCurrency");

    // The hide loaded the next one.
    CHECK_FALSE(network->IsRewardedReady("rewarded-unit"));
    RunFor(0.6);
    CHECK(network->IsRewardedReady("rewarded-unit"));
}

TEST_CASE_FIXTURE(AdsFixture, "a rewarded ad closed before its countdown ends grants nothing") {
    Start();
    RunFor(1);
    Request(AdType::Rewarded, "Reward");
    RunFor(0.5);
    REQUIRE(network->Shown());
    CHECK(network->Shown()->secondsLeft > 0);
    // Half of the 1 s countdown is left. Close still succeeds on a rewarded ad, but only the hide
    // is answered, with no Watched before it.
    CHECK(network->Close());
    Frames(1);
    CHECK(Take() == Lines{"Started", "Rewarded Skipped Reward"});
}

TEST_CASE_FIXTURE(AdsFixture, "an interstitial closes only after its countdown and is answered Watched") {
    Start();
    RunFor(1);
    Request(AdType::Interstitial, "LevelTransition");
    CHECK(Take() == Lines{"Started"});
    RunFor(0.5);
    CHECK_FALSE(network->Shown()->canClose);
    // A refused Close must leave the ad open and give no answer; the later Take, with its single
    // line, would show a stray one.
    CHECK_FALSE(network->Close());
    RunFor(0.6);
    CHECK(network->Shown()->canClose);
    CHECK(network->Close());
    // The first Close has already taken the ad down, so a second one finds nothing to close and
    // must not lead to a second answer.
    CHECK_FALSE(network->Close());
    Frames(1);
    CHECK(Take() == Lines{"Interstitial Watched LevelTransition"});
}

TEST_CASE_FIXTURE(AdsFixture, "answers carry the placement of the latest request shown") {
    Start();
    RunFor(1);
    Request(AdType::Rewarded, "GainCurrency");
    // A second request while the ad is up: nothing is loaded, so NotReady under its own name, and
    // from now on the open ad answers under that latest name.
    Request(AdType::Rewarded, "Revive");
    // The open ad was requested for "GainCurrency", but both of its closing answers now carry
    // "Revive", since the service keeps one current source id rather than one for each ad.
    RunFor(1.1);
    network->Close();
    Frames(1);
    CHECK(Take() ==
          Lines{"Started", "Rewarded NotReady Revive", "Rewarded Watched Revive", "Rewarded Skipped Revive"});
}

TEST_CASE_FIXTURE(AdsFixture, "with simulated ads on the service stays silent") {
    // Saved before Start, so the setting is in place when the service is made. Silence here means
    // no answer at all, not even NotReady, and no ad on the network.
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(true);
    Start();
    RunFor(1);
    Request(AdType::Rewarded, "Revive");
    RunFor(1);
    CHECK(Take().empty());
    CHECK(network->Shown() == nullptr);
}

// doctest runs the body once for each subcase, each time with a new fixture, so the checks after
// the subcases hold for both ways of giving consent.
TEST_CASE_FIXTURE(AdsFixture,
                  "consent reaches the network at start when accepted before, else on PolicyAccepted") {
    SUBCASE("accepted before") {
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        Start();
        CHECK(network->consentFlags().hasUserConsent);
    }
    SUBCASE("accepted later, on the initialized network") {
        Start();
        // Consent that comes after initialization must still get through, so the network has to be
        // initialized and without consent before the event is raised.
        RunFor(1);
        REQUIRE(network->IsInitialized());
        CHECK_FALSE(network->consentFlags().hasUserConsent);
        PolicyAccepted::Raise();
        CHECK(network->consentFlags().hasUserConsent);
    }
    CHECK_FALSE(network->consentFlags().ageRestricted);
    CHECK_FALSE(network->consentFlags().doNotSell);
    CHECK(network->sdkKey() == "sdk-key");
}

TEST_CASE_FIXTURE(AdsFixture, "an ads service that is gone never answers, the next scene's does") {
    Start();
    RunFor(1);
    Request(AdType::Rewarded, "MultiplyCurrency");
    RunFor(1.1);
    // The service goes while its ad is still open. It has to take itself off as the network's
    // listener, or the network would later call into a destroyed object.
    engine::Destroy(ads->gameObject());
    Frames(1);
    CHECK(network->listener() == nullptr);
    network->Close();
    // Polling with no time passed makes the network deliver the pending close now; with no
    // listener left, the answers are dropped and only "Started" remains.
    network->Poll(0);
    CHECK(Take() == Lines{"Started"});

    // The next scene's service: the network stays initialized, so requests show at once.
    auto* next = engine::GameObject::Create("MediationAds")->AddComponent<MediationAds>();
    CHECK(network->listener() == next);
    // No RunFor comes before this request, so the interstitial shown was loaded while the first
    // service was alive.
    Request(AdType::Interstitial, "LevelTransition");
    CHECK(Take() == Lines{"Started"});
}
