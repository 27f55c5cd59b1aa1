// The interstitial placement's timer rules and the rewarded gain currency button, in a blank world
// whose scene holds the placement; the tests answer the requests themselves unless a stand-in
// network does.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ads/GainCurrencyButton.h"
#include "src/ads/InterstitialAdPlacement.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/IntVariable.h"
#include "src/core/events/AdLureShown.h"
#include "src/core/events/LevelTransitionFinished.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/LevelIndexSavable.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// The listeners are registered as template arguments and carry no object, so what they hear is
// kept in statics that the fixture clears for each test.
struct Heard {
    static inline Lines requests;
    static inline int lures = 0;
    static void Requested(const AdRequested& e) {
        requests.push_back(std::string(ToString(e.AdType)) + " " + e.SourceId);
    }
    static void Lure(const AdLureShown& e) {
        // Offers from other sources are ignored, so the count reflects the gain button alone.
        if (e.SourceId == GainCurrencyButton::AdSourceId) ++lures;
    }
};

// A scene of one interstitial placement (with the intervals given here), on in-memory saves.
struct PlacementFixture : ads_test::AdsFixture {
    // Static, because the scene builder captures nothing and reads the value each time the scene
    // loads. Tests set it before SceneStart.
    static inline float initialInterval = 30;
    // The scene holds the game's ads service too, answering through the installed network.
    static inline bool withAdsService = false;
    // SceneStart looks it up again after each load; a pointer kept from before a reload would
    // refer to the previous scene's object.
    InterstitialAdPlacement* placement = nullptr;

    PlacementFixture() {
        // The timer and the pending click are static and outlive a test, so they are cleared here
        // and again in the destructor.
        InterstitialAdPlacement::ResetTimer();
        GainCurrencyButton::ResetPending();
        initialInterval = 30;
        withAdsService = false;
        Heard::requests.clear();
        Heard::lures = 0;
        AdRequested::AddListener<&Heard::Requested>();
        AdLureShown::AddListener<&Heard::Lure>();
        // This only registers the builder; its body runs at LoadScene, after the test has chosen
        // the interval and whether the ads service is present.
        Runtime::RegisterScene(0, "Placement", [] {
            auto* made =
                GameObject::Create("InterstitialAdPlacement")->AddComponent<InterstitialAdPlacement>();
            made->initialInterval = initialInterval;
            if (withAdsService) GameObject::Create("MediationAds")->AddComponent<MediationAds>();
        });
    }
    ~PlacementFixture() {
        AdRequested::RemoveListener<&Heard::Requested>();
        AdLureShown::RemoveListener<&Heard::Lure>();
        InterstitialAdPlacement::ResetTimer();
        GainCurrencyButton::ResetPending();
        // One test stops the game's clock. Restoring it here also covers a failed REQUIRE, which
        // leaves the test by an exception.
        Time::timeScale = 1;
    }
    PlacementFixture(const PlacementFixture&) = delete;
    PlacementFixture& operator=(const PlacementFixture&) = delete;

    // A scene start: the stage machine asks the new placement.
    void SceneStart() {
        // The order matters: the scene is loaded, a frame runs, and only then is the placement
        // found and asked. That last call may itself raise a request, which callers take or drop.
        Runtime::LoadScene(0);
        Frames(1);
        placement = Runtime::FindObjectOfType<InterstitialAdPlacement>();
        REQUIRE(placement);
        placement->ShowAdIfNeeded();
    }
    static void SetLevel(int index) { GameState::Default().Get<LevelIndexSavable>()->SetValue(index); }
    // Returns what was heard and leaves an empty list, so each check sees only the requests since
    // the previous one.
    static Lines TakeRequests() { return std::exchange(Heard::requests, {}); }
    static void Answer(AdType type, AdResult result, const char* sourceId) {
        // Raises the answer directly on the bus, so no network or ads service is needed.
        AdFinished::Raise(type, result, sourceId);
    }
};

const Lines OneInterstitial{"Interstitial LevelTransition"};

} // namespace

TEST_CASE_FIXTURE(PlacementFixture, "an interstitial needs the minimum level and the timer run out") {
    struct Case {
        int levelIndex;
        double secondsSinceStart;
        bool asks;
    };
    // The timer starts at 30 s: after 25 s there are 5 left, and after 31 s it is below 0. Index 3
    // is refused even then, and 4 is the lowest index shown to ask.
    const std::vector<Case> cases = {
        {3, 31, false}, // timer out, level too low
        {4, 25, false}, // 5 s left
        {4, 31, true},
        {9, 31, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.levelIndex);
        CAPTURE(c.secondsSinceStart);
        // Without this the timer would carry over from the previous case, since loading a scene
        // does not restart it.
        InterstitialAdPlacement::ResetTimer();
        SetLevel(c.levelIndex);
        SceneStart();
        // SceneStart already asks once, so its requests are dropped and only the call after the
        // wait is judged.
        TakeRequests();
        RunFor(c.secondsSinceStart);
        placement->ShowAdIfNeeded();
        CHECK(TakeRequests() == (c.asks ? OneInterstitial : Lines{}));
    }
    // 5 s left at one scene start; the next one after the timer has run out asks.
    InterstitialAdPlacement::ResetTimer();
    SetLevel(4);
    SceneStart();
    RunFor(25);
    SceneStart();
    CHECK(TakeRequests().empty());
    // The timer kept its 5 s across the reload, so 6 more seconds bring it to about -1.
    RunFor(6);
    SceneStart();
    CHECK(TakeRequests() == OneInterstitial);
}

TEST_CASE_FIXTURE(PlacementFixture,
                  "a request and every answer set the timer, whatever their placement name") {
    struct Case {
        AdType type;
        AdResult result;
        float before, after;
    };
    // A watched interstitial raises the timer to at least 60 and a watched reward to at least 20;
    // a larger value stays, as with 70 and 50. The other interstitial answers set it to 0, while
    // the other rewarded ones leave it alone.
    const std::vector<Case> cases = {
        {AdType::Interstitial, AdResult::Watched, 45, 60}, // the full interval from the ad's end
        {AdType::Interstitial, AdResult::Watched, 70, 70},
        {AdType::Interstitial, AdResult::NotReady, 45, 0},
        {AdType::Interstitial, AdResult::NoConnection, 45, 0},
        {AdType::Interstitial, AdResult::Skipped, 45, 0},
        {AdType::Rewarded, AdResult::Watched, 10, 20},
        {AdType::Rewarded, AdResult::Watched, 50, 50},
        {AdType::Rewarded, AdResult::Watched, -3, 20},
        {AdType::Rewarded, AdResult::Skipped, 10, 10},
        {AdType::Rewarded, AdResult::NotReady, 10, 10},
    };
    for (const Case& c : cases) {
        CAPTURE(c.type);
        CAPTURE(c.result);
        CAPTURE(c.before);
        InterstitialAdPlacement::ResetTimer();
        // The initial interval is the way in for the starting value: after a reset, the next
        // placement loads it into the timer.
        initialInterval = c.before;
        SceneStart();
        // The tolerance covers the frame that SceneStart runs. No level is set in this loop; a
        // placement that asked at -3 would have moved the timer to 60 before the answer.
        REQUIRE(InterstitialAdPlacement::Timer() == doctest::Approx(c.before).epsilon(0.01));
        // The name belongs to no placement used here, which shows that the timer ignores who
        // asked.
        Answer(c.type, c.result, "Anywhere");
        CHECK(InterstitialAdPlacement::Timer() == doctest::Approx(c.after).epsilon(0.01));
    }
    InterstitialAdPlacement::ResetTimer();
    initialInterval = 0;
    SetLevel(4);
    SceneStart();
    CHECK(TakeRequests() == OneInterstitial);
    // No answer was raised, so the request alone moved the timer from 0 to 60.
    CHECK(InterstitialAdPlacement::Timer() == doctest::Approx(60));
}

TEST_CASE_FIXTURE(
    PlacementFixture,
    "the timer runs on real time across scene reloads, is never saved, and restarts with the app") {
    SceneStart();
    // Taken after the first scene start, so flushes made during setup do not count against the
    // timer.
    const int flushes = Flushes();
    CHECK(InterstitialAdPlacement::Timer() == doctest::Approx(30).epsilon(0.01));
    // With game time stopped, a timer on scaled time would stay at 30 instead of falling to 20.
    Time::timeScale = 0;
    RunFor(10);
    CHECK(InterstitialAdPlacement::Timer() == doctest::Approx(20).epsilon(0.01));
    Time::timeScale = 1;
    SceneStart();
    CHECK(InterstitialAdPlacement::Timer() == doctest::Approx(20).epsilon(0.01));
    // It keeps falling below 0.
    RunFor(25);
    // 20 - 25 gives -5: the timer does not stop at 0.
    CHECK(InterstitialAdPlacement::Timer() == doctest::Approx(-5).epsilon(0.01));
    CHECK(Flushes() == flushes);

    // A new start of the app: the saves come back, the timer does not.
    Restart();
    // The test stays in one process, where statics survive, so the timer is reset by hand to act
    // as a new process would.
    InterstitialAdPlacement::ResetTimer();
    SceneStart();
    CHECK(InterstitialAdPlacement::Timer() == doctest::Approx(30).epsilon(0.01));
}

TEST_CASE_FIXTURE(PlacementFixture,
                  "an interstitial not ready leaves the timer at 0: the next chance asks again") {
    StandInAdNetwork::Settings empty = Quick();
    empty.fillRate = 0;
    Start(empty);
    initialInterval = 0;
    // Both settings have to precede SceneStart, because the scene builder reads them while
    // loading.
    withAdsService = true;
    SetLevel(5);
    SceneStart();
    CHECK(Take() == Lines{"Interstitial NotReady LevelTransition"});
    // The request had set the timer to 60 and the NotReady answer brought it back. The comparison
    // can be exact because no frame runs in between.
    CHECK(InterstitialAdPlacement::Timer() == 0);
    SceneStart();
    CHECK(Take() == Lines{"Interstitial NotReady LevelTransition"});
    // The end of a level's transition is a chance too.
    LevelTransitionFinished::Raise();
    CHECK(Take() == Lines{"Interstitial NotReady LevelTransition"});
    // One request for each of the three chances: two scene starts and one finished transition.
    CHECK(TakeRequests() == Lines(3, OneInterstitial.front()));
}

namespace {

// Gain buttons on their own objects, granting the designer's 100.
struct GainFixture : PlacementFixture {
    // The database takes ownership; this pointer only gives the tests access to the asset.
    IntVariable* gain = AssetDatabase::Add("TestGainCurrency", std::make_unique<IntVariable>());

    GainFixture() { gain->Value = 100; }

    GainCurrencyButton* MakeButton(const char* name, const char* labelText = "{0}") {
        // The scope stays open until the function returns, since the gain and its label are
        // assigned after AddComponent. The button needs both to write the amount into the label.
        Runtime::ConstructionScope scope;
        GameObject* object = GameObject::Create(name);
        object->AddComponent<RectTransform>();
        object->AddComponent<Button>();
        GameObject* label = GameObject::Create("Amount", object->transform());
        label->AddComponent<RectTransform>();
        auto* text = label->AddComponent<Text>();
        text->text = labelText;
        auto* button = object->AddComponent<GainCurrencyButton>();
        button->currencyGain = gain;
        button->currencyGainLabel = text;
        return button;
    }
    static int Currency() { return GameState::Default().Get<CurrencySavable>()->value(); }
};

} // namespace

TEST_CASE_FIXTURE(GainFixture, "the gain label shows the designer's amount in its format") {
    GainCurrencyButton* button = MakeButton("GainCurrencyButton", "{0} free coins");
    // No frame is run first: the label is already formatted when MakeButton returns.
    CHECK(button->currencyGainLabel->text == "100 free coins");
}

TEST_CASE_FIXTURE(GainFixture, "one watched answer grants once, however many gain buttons exist") {
    GainCurrencyButton* first = MakeButton("GainCurrencyButton");
    MakeButton("GainCurrencyButton");
    GameState::Default().Get<CurrencySavable>()->SetValue(7);
    first->OnClick();
    CHECK(TakeRequests() == Lines{"Rewarded GainCurrency"});
    // The pending state is static, shared by both buttons, which is why one answer cannot be
    // granted once per button.
    CHECK(GainCurrencyButton::ShouldGrantMoney());
    Answer(AdType::Rewarded, AdResult::Watched, "GainCurrency");
    Answer(AdType::Rewarded, AdResult::Skipped, "GainCurrency");
    // 7 + 100 gives 107. A grant from each button would give 207, and the Skipped that follows
    // takes nothing back.
    CHECK(Currency() == 107);
    CHECK_FALSE(GainCurrencyButton::ShouldGrantMoney());
}

TEST_CASE_FIXTURE(GainFixture, "only the first answer for GainCurrency after a click counts") {
    GainCurrencyButton* button = MakeButton("GainCurrencyButton");
    // No click: nothing is granted.
    Answer(AdType::Rewarded, AdResult::Watched, "GainCurrency");
    // The gain is tied to a pending click, so a watched answer that nobody asked for pays nothing.
    CHECK(Currency() == 0);
    button->OnClick();
    // Another placement's answer leaves the request pending.
    Answer(AdType::Rewarded, AdResult::Watched, "Revive");
    CHECK(GainCurrencyButton::ShouldGrantMoney());
    for (AdResult result : {AdResult::Skipped, AdResult::NotReady, AdResult::NoConnection}) {
        CAPTURE(result);
        // Each round clicks again, because the answer of the round before cleared the pending
        // state.
        button->OnClick();
        Answer(AdType::Rewarded, result, "GainCurrency");
        CHECK_FALSE(GainCurrencyButton::ShouldGrantMoney());
        // The refusal has already used up the click, so a Watched that arrives later must not pay.
        Answer(AdType::Rewarded, AdResult::Watched, "GainCurrency");
        CHECK(Currency() == 0);
    }
}

TEST_CASE_FIXTURE(GainFixture,
                  "the button tells of its offer each time it comes up again, not the first time") {
    GainCurrencyButton* button = MakeButton("GainCurrencyButton");
    CHECK(Heard::lures == 0);
    // The first appearance is remembered on the button but not announced, so the lure count is
    // still 0.
    CHECK(button->wasShown());
    for (int shown = 1; shown <= 2; ++shown) {
        // Switching the object off and on counts as one new appearance and raises exactly one
        // lure.
        button->gameObject()->SetActive(false);
        button->gameObject()->SetActive(true);
        CHECK(Heard::lures == shown);
    }
}

TEST_CASE_FIXTURE(GainFixture, "a click on the button through the stand-in: a watched ad adds the gain") {
    Start();
    MakeButton("GainCurrencyButton");
    RunFor(0.6);
    Runtime::Find("GainCurrencyButton")->GetComponent<GainCurrencyButton>()->OnClick();
    CHECK(Take() == Lines{"Started"});
    RunFor(1.2);
    // REQUIRE ends the test if the ad cannot be closed, since the answers checked below depend on
    // it.
    REQUIRE(network->Close());
    Frames(1);
    CHECK(Take() == Lines{"Rewarded Watched GainCurrency", "Rewarded Skipped GainCurrency"});
    // The closed ad answers Watched and then Skipped, yet the gain of 100 is added once, because
    // the first answer settles the click.
    CHECK(Currency() == 100);
}
