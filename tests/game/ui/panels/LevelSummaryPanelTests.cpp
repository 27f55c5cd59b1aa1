// The level summary on the game's own screens, headless: what it shows and pays, when its buttons
// come, the rewarded doubling and how it closes. Nothing answers advertisements here but the tests.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetScope.h"
#include "game/save/SaveFixture.h"
#include "game/ui/panels/PanelTouch.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/CurveVariable.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdRequested.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/RewardPanelRequested.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/level/Coin.h"
#include "src/scene/PanelTemplates.h"
#include "src/scene/SummaryScene.h"
#include "src/ui/meta/UIAnimation.h"
#include "src/ui/panels/Counter.h"
#include "src/ui/panels/LevelSummaryPanel.h"

using namespace engine;

namespace {

// Stands in for the panel's currency animation, so that each payout can be counted without
// anything being animated.
class CountingAnimation : public UIAnimation {
public:
    int plays = 0;
    void Play() override { ++plays; }
};

// The listeners are static functions, so what they hear is kept in static members that outlive a
// single test. The fixture's constructor clears them before it subscribes.
struct Heard {
    static inline int finished = 0;
    static inline int rewardPanel = 0;
    static inline std::vector<std::string> requests;
    static void Finished(const LevelSummaryFinished&) { ++finished; }
    static void RewardPanel(const RewardPanelRequested&) { ++rewardPanel; }
    static void Requested(const AdRequested& e) { requests.push_back(e.SourceId); }
};

// The screens and the summary, in-memory saves, and a reward curve of the test's own.
struct SummaryFixture : testing::EngineFixture,
                        testing::SaveFixture,
                        assets_test::AssetScope,
                        testing::PanelTouch {
    std::unique_ptr<EngineSystems> systems = std::make_unique<EngineSystems>(false);
    LevelSummaryPanel* panel = nullptr;
    CurveVariable* curve = nullptr;
    CountingAnimation* currencyAnimation = nullptr;

    // Build comes last because it hands the curve to the panel it finds. The constant curve of 1
    // makes the reward progress equal to the coins collected, until a test puts another curve in.
    SummaryFixture() {
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        Heard::finished = Heard::rewardPanel = 0;
        Heard::requests.clear();
        LevelSummaryFinished::AddListener<&Heard::Finished>();
        AdRequested::AddListener<&Heard::Requested>();
        curve = AssetDatabase::Add("TestScoreToReward", std::make_unique<CurveVariable>());
        curve->Value = AnimationCurve::Constant(0, 100, 1);
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        Build();
    }
    // The listeners go first, then the systems, then the runtime. Coin::scoreMultiplier is a
    // static that Complete writes, so it is put back to 0 for the next test.
    ~SummaryFixture() {
        LevelSummaryFinished::RemoveListener<&Heard::Finished>();
        AdRequested::RemoveListener<&Heard::Requested>();
        systems.reset();
        Runtime::Reset();
        Coin::scoreMultiplier = 0;
    }
    SummaryFixture(const SummaryFixture&) = delete;
    SummaryFixture& operator=(const SummaryFixture&) = delete;

    // One play-through: a fresh load of the screens.
    void Build() {
        // A test may call Build again for another play-through. The scene is loaded anew and panel
        // and currencyAnimation point into the new one, while currency, progress and level index
        // carry over because nothing here resets the saves.
        Runtime::RegisterScene(0, "Summary", [] {
            stilt::BuildScreens();
            stilt::BuildLevelSummaryScreens();
        });
        Runtime::LoadScene(0);
        Frames(2);
        panel = Runtime::FindObjectOfType<LevelSummaryPanel>(true);
        REQUIRE(panel);
        panel->scoreToRewardProgressMultiplierCurve = curve;
        currencyAnimation = panel->gameObject()->AddComponent<CountingAnimation>();
        panel->currencyAnimation = currencyAnimation;
    }
    // A completed level of `coins` coins and `multiplier` bonus steps; the summary opens.
    static void Complete(int coins, int multiplier) {
        // With 0 coins no score event is raised at all, so the panel has to arrive at zero without
        // being told.
        if (coins > 0) ScoreAdded::Raise(coins, coins, Vector3::Zero());
        Coin::scoreMultiplier = multiplier;
        LevelFinished::Raise(0, LevelResult::Completed, 0);
    }
    static int Currency() { return GameState::Default().Get<CurrencySavable>()->value(); }
    static int Progress() { return GameState::Default().Get<RewardProgressSavable>()->value(); }
    static int LevelIndex() { return GameState::Default().Get<LevelIndexSavable>()->value(); }
    std::string Earned() const { return panel->currencyCounter->label()->text; }
    std::string Multiplier() const { return panel->multiplier->text; }
    // The source id defaults to the panel's own; a test passes another one to play an answer meant
    // for a different placement.
    static void Answer(AdResult result, const char* sourceId = LevelSummaryPanel::AdSourceId) {
        AdFinished::Raise(AdType::Rewarded, result, sourceId);
    }
    // Opened, paid and every button in: 5 s after the level finished.
    void CompleteAndSettle(int coins, int multiplier) {
        // The last button comes in before 4.85 s, so after 5 s every button is in and the payout
        // is long done.
        Complete(coins, multiplier);
        RunFor(5);
    }
};

} // namespace

TEST_CASE_FIXTURE(SummaryFixture,
                  "20 coins x3 shows 60, pays 60 at 0.5 s after the show and 60 more for a watched ad") {
    // Starting from 5 shows that the payout is added to the balance and does not replace it: 5 +
    // 20 x 3 = 65.
    GameState::Default().Get<CurrencySavable>()->SetValue(5);
    Complete(20, 3);
    CHECK(panel->isShown());
    CHECK(Earned() == "60");
    CHECK(Multiplier() == "x3");
    // The show animation takes 0.25 s, the payout waits 0.5 s more.
    RunFor(0.7);
    // The payout is due at 0.25 + 0.5 = 0.75 s. The checks at 0.7 s and 0.8 s stand on either side
    // of it.
    CHECK(Currency() == 5);
    RunFor(0.1);
    CHECK(Currency() == 65);
    CHECK(currencyAnimation->plays == 1);
    // The bonus multiplier does not touch the progress: 20 coins times the curve's 1 gives 20, not
    // 60.
    CHECK(Progress() == 20);

    // This brings the time to 2.8 s, when the multiply button is in but the decline button is not.
    RunFor(2);
    Click("MultiplyCurrencyButton");
    CHECK(Heard::requests == std::vector<std::string>{"MultiplyCurrency"});
    CHECK(panel->isAdRunning());
    Answer(AdResult::Watched);
    // The ad pays the shown amount once more: 65 + 60 = 125.
    CHECK(Currency() == 125);
    CHECK(currencyAnimation->plays == 2);
    // The reward progress is added once, and the counter keeps the single amount.
    CHECK(Progress() == 20);
    CHECK(Earned() == "60");
    // A watched ad's second answer counts for nothing.
    Answer(AdResult::Skipped);
    CHECK(Currency() == 125);
    CHECK_FALSE(Clickable("MultiplyCurrencyButton"));

    // The summary stays open for about a second after the watched ad. It has not finished at 0.9 s
    // and has at 1.1 s.
    RunFor(0.9);
    CHECK(Heard::finished == 0);
    RunFor(0.2);
    CHECK(Heard::finished == 1);
    CHECK_FALSE(panel->isShown());
}

TEST_CASE_FIXTURE(SummaryFixture, "the level's coins and its reward progress reach storage in one flush") {
    GameState::Default().Get<CurrencySavable>()->SetValue(5);
    Complete(20, 3);
    RunFor(0.7); // shown, the level index advanced, nothing paid yet
    REQUIRE(Currency() == 5);
    // The count is taken after the level index was advanced and before the payout, so that only
    // the payout's own writes are measured.
    const int flushes = Flushes();
    RunFor(0.1);
    REQUIRE(Currency() == 65);
    // Coins and progress must share one flush. With two, a kill between them would keep the one
    // and lose the other.
    CHECK(Flushes() == flushes + 1);
    CHECK(AllFlushed());
    Restart(); // what a kill right after the payout leaves
    CHECK(LevelIndex() == 1);
    CHECK(Currency() == 65);
    CHECK(Progress() == 20);
}

TEST_CASE_FIXTURE(SummaryFixture,
                  "a multiplier of 0 shows x0 and pays nothing, and the reward progress still grows") {
    // A curve of 2 tells the two results apart: 7 x 0 pays nothing, while the progress is 7 x 2 =
    // 14.
    curve->Value = AnimationCurve::Constant(0, 100, 2);
    CompleteAndSettle(7, 0);
    CHECK(Multiplier() == "x0");
    CHECK(Earned() == "0");
    CHECK(Currency() == 0);
    CHECK(Progress() == 14);
}

TEST_CASE_FIXTURE(
    SummaryFixture,
    "the amount and the progress are truncated toward zero, the curve read at the level just completed") {
    // The index goes from 4 to 5 when this level completes, and the curve is read after that. Read
    // at 4 it would give 3 x 0.25 = 0.75, which truncates to 0 instead of 4.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
    // 1.5 coins of progress per coin from level 5 on, 0.25 before: read at 5, the 1-based number.
    curve->Value = AnimationCurve::Constant(0, 4.5f, 0.25f);
    curve->Value.AddKey(5, 1.5f);
    curve->Value.AddKey(100, 1.5f);
    CompleteAndSettle(3, 1);
    CHECK(LevelIndex() == 5);
    CHECK(Progress() == 4); // 3 x 1.5 = 4.5
}

TEST_CASE_FIXTURE(SummaryFixture, "the buttons come in one after another and are clickable only once in") {
    Complete(10, 2);
    struct Step {
        double at; // seconds since the level finished; the show takes 0.25 s of it
        bool next, multiply, decline;
    };
    // The rows stand on both sides of each arrival: the next button between 2.05 and 2.15 s,
    // multiply between 2.4 and 2.5 s, decline between 4.75 and 4.85 s.
    const std::vector<Step> steps = {
        {1.0, false, false, false}, {2.05, false, false, false}, {2.15, true, false, false},
        {2.4, true, false, false},  {2.5, true, true, false},    {4.75, true, true, false},
        {4.85, true, true, true},
    };
    double now = 0;
    for (const Step& step : steps) {
        CAPTURE(step.at);
        // The table holds absolute times while RunFor takes a duration, so each step runs only the
        // difference, for example 2.05 - 1.0 = 1.05 s.
        RunFor(step.at - now);
        now = step.at;
        CHECK(panel->nextLevelButtonBasicGroup->blocksRaycasts == step.next);
        CHECK(panel->multiplyCurrencyButtonGroup->blocksRaycasts == step.multiply);
        CHECK(panel->declineCurrencyButtonGroup->blocksRaycasts == step.decline);
    }
    // The loop looks at the groups' flags only. This goes through the raycast, so it also proves
    // that nothing lies over the button.
    CHECK(Clickable("NextLevelButtonBasic"));
}

TEST_CASE_FIXTURE(
    SummaryFixture,
    "continue before the decline button is in: the decline still fades in inside the hiding panel") {
    Complete(10, 2);
    // At 2.2 s only the next button is in, so the click lands while the other two are still to
    // come.
    RunFor(2.2);
    Click("NextLevelButtonBasic");
    CHECK(Heard::finished == 1);
    CHECK_FALSE(panel->isShown());
    CHECK(panel->declineCurrencyButtonGroup->alpha == 0);
    // This passes 4.85 s, when the decline button is due. Its fade must still complete on the
    // hidden panel without raising the finished event a second time.
    RunFor(2.7);
    CHECK(panel->declineCurrencyButtonGroup->alpha == doctest::Approx(1));
    CHECK(Heard::finished == 1);
}

TEST_CASE_FIXTURE(SummaryFixture, "a second multiply click while the ad is pending asks for nothing") {
    CompleteAndSettle(10, 2);
    // The handler is called directly because the button stops being clickable after the first
    // request. The guard against a second one must therefore hold in the handler as well.
    panel->OnMultiplyCurrencyButtonClicked();
    panel->OnMultiplyCurrencyButtonClicked();
    CHECK(Heard::requests.size() == 1);
    CHECK_FALSE(Clickable("MultiplyCurrencyButton"));
}

TEST_CASE_FIXTURE(SummaryFixture, "an ad not watched pays nothing and brings all three buttons back") {
    for (AdResult result : {AdResult::NotReady, AdResult::NoConnection, AdResult::Skipped}) {
        CAPTURE(result);
        // Each result needs a fresh play-through, since the panel opens one summary per load.
        Build();
        CompleteAndSettle(10, 2);
        // The balance carries over from one pass to the next, so the expected values are measured
        // from here and not from 0.
        const int paid = Currency();
        Click("MultiplyCurrencyButton");
        Answer(result);
        CHECK(Currency() == paid);
        CHECK_FALSE(panel->isAdRunning());
        for (const char* name : {"NextLevelButtonBasic", "MultiplyCurrencyButton", "DeclineCurrencyButton"}) {
            CAPTURE(name);
            CHECK(Clickable(name));
        }
        // The player may ask again.
        Click("MultiplyCurrencyButton");
        CHECK(panel->isAdRunning());
        Answer(AdResult::Watched);
        // The first answer must not use up the offer: asking again and watching still pays 10 x 2
        // = 20.
        CHECK(Currency() == paid + 20);
    }
}

TEST_CASE_FIXTURE(SummaryFixture, "another placement's answer leaves the doubling waiting for its own") {
    CompleteAndSettle(10, 2);
    Click("MultiplyCurrencyButton");
    // The result is Watched but the id is not the panel's own. It must neither pay nor end the
    // wait, so the panel's own answer afterwards still raises 20 to 40.
    Answer(AdResult::Watched, "Revive");
    CHECK(panel->isAdRunning());
    CHECK(Currency() == 20);
    Answer(AdResult::Watched);
    CHECK(Currency() == 40);
}

TEST_CASE_FIXTURE(SummaryFixture, "an answer with no request pending pays nothing") {
    CompleteAndSettle(10, 2);
    // Nothing was clicked, so a matching id alone is not enough: the balance stays at the 10 x 2 =
    // 20 of the normal payout.
    Answer(AdResult::Watched);
    CHECK(Currency() == 20);
}

TEST_CASE_FIXTURE(SummaryFixture,
                  "the level index rises by one per completed level, never for a failed or left one") {
    // Neither result may open the panel or move the index, even after 2 s, long enough for a show
    // animation and a payout.
    LevelFinished::Raise(0, LevelResult::Failed, 0);
    LevelFinished::Raise(0, LevelResult::Exited, 0);
    RunFor(2);
    CHECK_FALSE(panel->isShown());
    CHECK(LevelIndex() == 0);

    Complete(4, 1);
    // It rises when the show animation ends, before the payout.
    RunFor(0.2);
    // The show animation takes 0.25 s, so the index is still 0 at 0.2 s and is 1 at 0.3 s.
    CHECK(LevelIndex() == 0);
    RunFor(0.1);
    CHECK(LevelIndex() == 1);
    // One summary per play-through: a second Completed neither advances nor pays again.
    LevelFinished::Raise(0, LevelResult::Completed, 0);
    RunFor(3);
    CHECK(LevelIndex() == 1);
    CHECK(Currency() == 4);

    // The new load opens a summary again, and the saved index goes on from 1 to 2.
    Build();
    Complete(4, 1);
    RunFor(3);
    CHECK(LevelIndex() == 2);
}

TEST_CASE_FIXTURE(SummaryFixture, "a level without coins pays nothing, whatever the level before collected") {
    CompleteAndSettle(12, 2);
    CHECK(Currency() == 24);
    Build();
    // The level before paid 12 x 2 = 24. If its 12 coins leaked into this one, the label would
    // read 24 here and the balance would grow to 48.
    Complete(0, 2);
    CHECK(Earned() == "0");
    RunFor(3);
    CHECK(Currency() == 24);
}

TEST_CASE_FIXTURE(SummaryFixture, "full reward progress hands over to the reward panel, hiding at once") {
    // This listener is added in this test only, not in the fixture, because its presence changes
    // what the panel does when the progress is full.
    RewardPanelRequested::AddListener<&Heard::RewardPanel>();
    GameState::Default().Get<RewardProgressSavable>()->SetValue(95);
    CompleteAndSettle(10, 1);
    // The progress is capped: 95 + 10 would be 105, but 100 is kept.
    CHECK(Progress() == 100);
    Click("NextLevelButtonBasic");
    RewardPanelRequested::RemoveListener<&Heard::RewardPanel>();
    CHECK(Heard::rewardPanel == 1);
    CHECK(Heard::finished == 0);
    CHECK_FALSE(panel->isShown());
    // The content is already inactive after the single frame of the click, which a hide animation
    // would not allow.
    CHECK_FALSE(panel->content->gameObject()->activeSelf());
}

TEST_CASE_FIXTURE(SummaryFixture,
                  "full reward progress with no reward panel listening finishes the summary as usual") {
    GameState::Default().Get<RewardProgressSavable>()->SetValue(95);
    CompleteAndSettle(10, 1);
    // With nobody listening for the reward panel, the click must close the summary the normal way,
    // or the player would be stuck. The full progress stays at 100.
    Click("DeclineCurrencyButton");
    CHECK(Heard::finished == 1);
    CHECK(Progress() == 100);
}
