// The revive offer as the game scene builds it, on its own canvas: when it opens, what its buttons
// raise, how it answers advertisements and when the currency button can be pressed.
#include <doctest/doctest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PanelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetScope.h"
#include "game/save/SaveFixture.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdLureShown.h"
#include "src/core/events/AdRequested.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/PauseToggled.h"
#include "src/core/events/ReviveDeclined.h"
#include "src/core/events/ReviveUsed.h"
#include "src/core/save/CurrencySavable.h"
#include "src/scene/ReviveScene.h"
#include "src/ui/panels/ReviveButtonCurrency.h"
#include "src/ui/panels/RevivePanel.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// What the offer raises, one line each.
struct Raised {
    Lines lines;
    // The listeners are bound to this object's address. Each one added here must be removed in the
    // destructor, and copying is deleted because a copy would unsubscribe listeners it never
    // added.
    Raised() {
        PauseToggled::AddListener<&Raised::Pause>(this);
        ReviveUsed::AddListener<&Raised::Used>(this);
        ReviveDeclined::AddListener<&Raised::Declined>(this);
        AdRequested::AddListener<&Raised::Requested>(this);
        AdLureShown::AddListener<&Raised::Lure>(this);
    }
    ~Raised() {
        PauseToggled::RemoveListener<&Raised::Pause>(this);
        ReviveUsed::RemoveListener<&Raised::Used>(this);
        ReviveDeclined::RemoveListener<&Raised::Declined>(this);
        AdRequested::RemoveListener<&Raised::Requested>(this);
        AdLureShown::RemoveListener<&Raised::Lure>(this);
    }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;
    void Pause(const PauseToggled& e) { lines.push_back(e.IsPaused ? "Paused" : "Resumed"); }
    void Used(const ReviveUsed&) { lines.push_back("ReviveUsed"); }
    void Declined(const ReviveDeclined&) { lines.push_back("ReviveDeclined"); }
    void Requested(const AdRequested& e) {
        lines.push_back("AdRequested " + std::string(ToString(e.AdType)) + " " + e.SourceId);
    }
    void Lure(const AdLureShown& e) { lines.push_back("AdLureShown " + e.SourceId); }
};

// As a member, raised is created after the base fixtures and destroyed before them, so its
// listeners are gone by the time PanelFixture resets the runtime.
struct ReviveFixture : assets_test::AssetScope, testing::SaveFixture, testing::PanelFixture {
    Raised raised;
    RevivePanel* panel = nullptr;

    // The offer on a portrait canvas, priced at `price` unless there is none.
    void Build(std::optional<int> price = 50) {
        // The price must exist before the scene is loaded. Passing nullopt leaves the asset out
        // altogether, which is a different case from a price of 0.
        if (price) AssetDatabase::Add("ReviveCost", std::make_unique<IntVariable>())->Value = *price;
        Runtime::RegisterScene(0, "Revive", [] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            auto* scaler = canvas->AddComponent<CanvasScaler>();
            scaler->referenceResolution = {1080, 1920};
            scaler->matchWidthOrHeight = 1;
            stilt::BuildRevive();
        });
        Runtime::LoadScene(0);
        Frames(2);
        panel = Runtime::FindObjectOfType<RevivePanel>();
        REQUIRE(panel);
    }
    void Open() {
        LevelFinished::Raise(0, LevelResult::Failed, 0);
        // The wait lets the show animation end. Clearing the lines afterwards drops the pause and
        // the lure, so a test sees only what its own actions raise.
        RunFor(0.3);
        raised.lines.clear();
    }
    // Returns whether the click was taken instead of failing the test as PanelTouch does, because
    // some tests expect a button to be off.
    static bool Click(const char* name) {
        std::string error;
        const bool clicked = EventSystem::Current()->ClickByName(name, error);
        Frames(1);
        return clicked;
    }
    static int Balance() { return GameState::Default().Get<CurrencySavable>()->value(); }
    static void SetBalance(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }
    bool ButtonsShown() const {
        const CanvasGroup* group = panel->buttonGroup.get();
        // Both are needed: the buttons count as shown only when they are fully visible and also
        // take touches.
        return group->alpha == 1 && group->blocksRaycasts;
    }
    static void Answer(AdResult result, const char* sourceId = RevivePanel::AdSourceId) {
        AdFinished::Raise(AdType::Rewarded, result, sourceId);
    }
};

} // namespace

TEST_CASE_FIXTURE(ReviveFixture,
                  "the offer opens on a failed level only, pausing, and lures once it is shown") {
    Build();
    struct Case {
        LevelResult result;
        bool opens;
    };
    // Failed comes last because it leaves the offer open, while the two before it must find it
    // closed.
    for (const Case& c : {Case{LevelResult::Completed, false}, Case{LevelResult::Exited, false},
                          Case{LevelResult::Failed, true}}) {
        CAPTURE(ToString(c.result));
        LevelFinished::Raise(0, c.result, 0);
        // The panel opens inside the raise itself. The lure line is checked only after the show
        // animation.
        CHECK(panel->isShown() == c.opens);
        RunFor(0.3);
        CHECK(raised.lines == (c.opens ? Lines{"Paused", "AdLureShown Revive"} : Lines{}));
        raised.lines.clear();
    }
    CHECK(ButtonsShown());
}

TEST_CASE_FIXTURE(ReviveFixture,
                  "a revive by ad hides the buttons until the answer: watched revives, anything else "
                  "brings them back, other placements are not heard") {
    Build();
    struct Case {
        AdResult result;
        const char* sourceId;
        Lines raised;
        bool shown, buttons;
    };
    // In the last row the ad was watched, but for another placement. Nothing is raised, the offer
    // stays up, and its buttons stay hidden because it is still waiting for its own answer.
    const std::vector<Case> cases = {
        {AdResult::Watched, "Revive", {"Resumed", "ReviveUsed"}, false, false},
        {AdResult::Skipped, "Revive", {}, true, true},
        {AdResult::NotReady, "Revive", {}, true, true},
        {AdResult::NoConnection, "Revive", {}, true, true},
        {AdResult::Watched, "Reward", {}, true, false},
    };
    for (const Case& c : cases) {
        CAPTURE(ToString(c.result));
        CAPTURE(c.sourceId);
        Open();
        REQUIRE(Click("ReviveButton"));
        CHECK(raised.lines == Lines{"AdRequested Rewarded Revive"});
        // The buttons must be gone before any answer comes, so that the player cannot ask twice or
        // pay while the ad is running.
        CHECK_FALSE(ButtonsShown());
        CHECK(panel->IsWaitingForAd());
        raised.lines.clear();
        Answer(c.result, c.sourceId);
        CHECK(raised.lines == c.raised);
        CHECK(panel->isShown() == c.shown);
        CHECK(ButtonsShown() == c.buttons);
        // Most rows leave the offer open, so it is closed without animation and given time to
        // settle before the next Open.
        panel->Hide(false);
        RunFor(0.3);
    }
}

TEST_CASE_FIXTURE(ReviveFixture,
                  "one watched ad revives once: the Skipped after it only shows the buttons of the "
                  "hiding offer, and a Watched nobody asked for revives nothing") {
    Build();
    Open();
    REQUIRE(Click("ReviveButton"));
    raised.lines.clear();
    Answer(AdResult::Watched);
    // The revive has already been given, so this answer may bring the button group back but must
    // add no line. The panel itself stays hidden.
    Answer(AdResult::Skipped);
    CHECK(raised.lines == Lines{"Resumed", "ReviveUsed"});
    CHECK_FALSE(panel->isShown());
    CHECK(ButtonsShown());
    // The first answer used up the request. A second Watched with the right id finds none pending,
    // so the lines are the same as before.
    Answer(AdResult::Watched);
    CHECK(raised.lines == Lines{"Resumed", "ReviveUsed"});
}

TEST_CASE_FIXTURE(ReviveFixture,
                  "the currency revive pays the price, and its button is off while the balance "
                  "is short of it") {
    Build();
    auto* price = panel->reviveButtonCurrency->GetComponent<ReviveButtonCurrency>();
    REQUIRE(price);
    CHECK(price->reviveCostLabel->text == "50");
    SetBalance(30);
    Open();
    // With 30 against a price of 50 the click is refused, so nothing is raised and nothing is
    // taken.
    CHECK_FALSE(Click("ReviveButtonCurrency"));
    CHECK(raised.lines.empty());
    CHECK(Balance() == 30);
    // The balance reaching the price while the offer is up turns the button on.
    SetBalance(50);
    // A balance equal to the price is enough: 50 - 50 leaves 0. The offer was not reopened, so the
    // button must have followed the balance while it was up.
    REQUIRE(Click("ReviveButtonCurrency"));
    CHECK(Balance() == 0);
    CHECK(raised.lines == Lines{"Resumed", "ReviveUsed"});
    CHECK_FALSE(panel->isShown());

    // The panel's own operation checks nothing: 30 less 50 leaves -20.
    SetBalance(30);
    raised.lines.clear();
    panel->OnReviveButtonCurrencyClicked();
    CHECK(Balance() == -20);
    CHECK(raised.lines == Lines{"Resumed", "ReviveUsed"});
}

TEST_CASE_FIXTURE(ReviveFixture, "without a price the currency revive is off and sells nothing") {
    Build(std::nullopt);
    SetBalance(500);
    Open();
    CHECK_FALSE(Click("ReviveButtonCurrency"));
    // Calling the handler directly goes past the disabled button. With no price it must still do
    // nothing, so the 500 stay and the offer remains open.
    panel->OnReviveButtonCurrencyClicked();
    CHECK(Balance() == 500);
    CHECK(raised.lines.empty());
    CHECK(panel->isShown());
}

TEST_CASE_FIXTURE(ReviveFixture, "either decline button declines and hides the offer") {
    Build();
    for (const char* name : {"DeclineReviveButton", "DeclineReviveButtonBasic"}) {
        CAPTURE(name);
        Open();
        REQUIRE(Click(name));
        // Only the decline is raised. The "Resumed" line that a revive brings does not appear
        // here.
        CHECK(raised.lines == Lines{"ReviveDeclined"});
        CHECK_FALSE(panel->isShown());
        // Lets the hide animation end, so that the second button is tried on an offer opened
        // afresh.
        RunFor(0.3);
    }
}
