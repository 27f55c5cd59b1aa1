// The reward panel on the game's own screens, headless: which reward it offers, its claim by
// advertisement and plainly, its decline, and the one LevelSummaryFinished of each opening.
#include <doctest/doctest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetScope.h"
#include "game/save/SaveFixture.h"
#include "game/ui/panels/PanelTouch.h"
#include "src/collection/ItemCollection.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdRequested.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/RewardPanelRequested.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/scene/PanelTemplates.h"
#include "src/scene/RewardScene.h"
#include "src/scene/SummaryScene.h"
#include "src/ui/panels/CollectibleRewardSubpanel.h"
#include "src/ui/panels/Counter.h"
#include "src/ui/panels/CurrencyRewardSubpanel.h"
#include "src/ui/panels/RewardPanel.h"

using namespace engine;

namespace {

// The counts are static because the listeners are plain functions with no instance behind them.
// They outlive a test case, so the fixture's constructor has to clear them.
struct Heard {
    static inline int finished = 0;
    static inline std::vector<std::string> requests;
    static void Finished(const LevelSummaryFinished&) { ++finished; }
    static void Requested(const AdRequested& e) { requests.push_back(e.SourceId); }
};

// One collectible for Build to put in the collection. The id is also the saved key that Owned asks
// for, and the text before "Preview" in its picture name.
struct Entry {
    const char* id;
    CollectibleType type;
};

// The screens, the summary and the reward panel over a collection of the test's own.
struct RewardFixture : testing::EngineFixture,
                       testing::SaveFixture,
                       assets_test::AssetScope,
                       testing::PanelTouch {
    std::unique_ptr<EngineSystems> systems = std::make_unique<EngineSystems>(false);
    // The asset database takes over the collection; this pointer only borrows it.
    ItemCollection* collection = nullptr;
    // Null until Build has loaded the scene, so a test calls Build before it touches the panel or
    // uses Locked and Unlocked.
    RewardPanel* panel = nullptr;

    RewardFixture() {
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        Heard::finished = 0;
        Heard::requests.clear();
        LevelSummaryFinished::AddListener<&Heard::Finished>();
        AdRequested::AddListener<&Heard::Requested>();
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        collection = AssetDatabase::Add("TestCollection", std::make_unique<ItemCollection>());
    }
    ~RewardFixture() {
        LevelSummaryFinished::RemoveListener<&Heard::Finished>();
        AdRequested::RemoveListener<&Heard::Requested>();
        // Reset by hand so that the systems go before Runtime::Reset. Left to the member's own
        // destruction, they would go after this body, on a runtime already reset.
        systems.reset();
        Runtime::Reset();
    }
    RewardFixture(const RewardFixture&) = delete;
    RewardFixture& operator=(const RewardFixture&) = delete;

    // Fills the collection first and loads the scene after, because the scene's builder
    // instantiates whatever the collection holds at that moment. The saved state a test wants to
    // start from, such as an owned collectible, is likewise set before this call.
    void Build(std::vector<Entry> entries) {
        for (const Entry& entry : entries)
            collection->Prefabs.emplace_back(entry.id, [entry] {
                // The entry is captured by value, as this runs only when the collection is
                // instantiated, long after the loop's reference is gone. The id stays a bare
                // pointer, so it must outlive the scene, as the tests' literals do.
                auto* player = GameObject::Create(entry.id)->AddComponent<Player>();
                player->id = entry.id;
                player->type = entry.type;
                player->preview = std::string(entry.id) + "Preview";
                return player;
            });
        ItemCollection* c = collection;
        Runtime::RegisterScene(0, "Reward", [c] {
            stilt::BuildScreens();
            stilt::BuildLevelSummaryScreens();
            c->InstantiateAll(nullptr);
            stilt::BuildRewardScreen();
        });
        Runtime::LoadScene(0);
        Frames(2);
        // Looked up once the scene has run two frames; the panel is hidden by then, and the lookup
        // must still find it.
        panel = Runtime::FindObjectOfType<RewardPanel>(true);
        REQUIRE(panel);
    }
    // Opened as the summary would, then every button in.
    void OpenAndSettle() {
        GameState::Default().Get<RewardProgressSavable>()->SetValue(100);
        RewardPanelRequested::Raise();
        // The decline button comes in last, at 3.05 s, so 3.2 s leaves all three buttons
        // clickable. A shorter run would leave the tests clicking a button that is not in yet.
        RunFor(3.2f);
    }
    static int Currency() { return GameState::Default().Get<CurrencySavable>()->value(); }
    static int Progress() { return GameState::Default().Get<RewardProgressSavable>()->value(); }
    static bool Owned(const char* id) {
        return GameState::Default().Get<CollectionSavable>()->IsUnlocked(id);
    }
    // Plays the advertisement's side: it raises the result under the panel's own source id unless
    // a test names another, then runs one frame so that the effect on the buttons can be checked.
    static void Answer(AdResult result, const char* sourceId = RewardPanel::AdSourceId) {
        AdFinished::Raise(AdType::Rewarded, result, sourceId);
        Frames(1);
    }
    // Locked and Unlocked read two separate text objects, so neither follows from the other. The
    // tests check both to catch a subtitle pair shown or hidden together.
    bool Locked() const { return panel->subtitleLockedText->gameObject()->activeSelf(); }
    bool Unlocked() const { return panel->subtitleUnlockedText->gameObject()->activeSelf(); }
};

} // namespace

TEST_CASE_FIXTURE(RewardFixture, "the hide at start raises nothing and the panel waits hidden") {
    Build({{"Default", CollectibleType::None}});
    RunFor(1);
    CHECK_FALSE(panel->isShown());
    // The hide after a decline ends in LevelSummaryFinished, so this count shows that the hide at
    // start is told apart from it.
    CHECK(Heard::finished == 0);
}

TEST_CASE_FIXTURE(RewardFixture,
                  "a locked reward-progress collectible is offered and a plain claim unlocks it") {
    GameState::Default().Get<CollectionSavable>()->Unlock("Owned");
    // Leaves a single candidate, which makes the random pick certain: Default and Bought have the
    // wrong type, Owned is already unlocked, and only Ninja remains.
    Build({{"Default", CollectibleType::None},
           {"Bought", CollectibleType::Currency},
           {"Owned", CollectibleType::RewardProgress},
           {"Ninja", CollectibleType::RewardProgress}});
    OpenAndSettle();
    // OpenAndSettle saved 100, so the opening itself spends the progress, before any button is
    // clicked.
    CHECK(Progress() == 0);
    auto* offered = dynamic_cast<CollectibleRewardSubpanel*>(panel->CurrentSubpanel());
    REQUIRE(offered);
    REQUIRE(offered->RandomCollectible());
    CHECK(offered->RandomCollectible()->UniqueId() == "Ninja");
    CHECK(offered->previewImage->sprite == "NinjaPreview");
    CHECK(Locked());
    CHECK_FALSE(Unlocked());

    Click("ClaimRewardBasicButton");
    CHECK(Owned("Ninja"));
    CHECK(Unlocked());
    CHECK_FALSE(Locked());
    CHECK_FALSE(Clickable("DeclineRewardButton"));
    // The unlock is immediate but the finish waits: nothing after 0.9 s, one event by 0.9 + 0.5 =
    // 1.4 s. The gap leaves the unlocked subtitle on screen for a while.
    RunFor(0.9f);
    CHECK(Heard::finished == 0);
    RunFor(0.5f);
    CHECK(Heard::finished == 1);
    // With Ninja now owned, no reward-progress collectible is left to offer, which is the state
    // that leads to the currency reward at a later opening.
    CHECK(offered->UnlockableCollectibles().empty());
}

TEST_CASE_FIXTURE(RewardFixture, "the offered collectible shows its generated picture, keeping its shape") {
    Build({{"Default", CollectibleType::None}, {"Ninja", CollectibleType::RewardProgress}});
    std::vector<Collectible*> all;
    Runtime::FindObjectsOfType<Collectible>(all, true);
    auto found =
        std::find_if(all.begin(), all.end(), [](Collectible* c) { return c->UniqueId() == "Ninja"; });
    REQUIRE(found != all.end());
    Collectible* ninja = *found;
    auto picture = std::make_shared<RenderTexture>(300, 200);
    // Set before the opening, since the subpanel picks its picture when the reward is offered. At
    // 300 by 200 the picture is not square, so preserveAspect has a shape to keep.
    ninja->SetPreview(Sprite::Create(picture, {0, 0, 300, 200}, {0.5f, 0.5f}));
    OpenAndSettle();
    auto* offered = dynamic_cast<CollectibleRewardSubpanel*>(panel->CurrentSubpanel());
    REQUIRE(offered);
    CHECK(offered->previewImage->texture.get() == picture.get());
    // The generated texture takes the place of the named sprite; "NinjaPreview" from Build must
    // not be left beside it.
    CHECK(offered->previewImage->sprite.empty());
    CHECK(offered->previewImage->preserveAspect);
}

TEST_CASE_FIXTURE(RewardFixture, "with every reward-progress collectible owned the currency reward counts to "
                                 "1000 and pays it") {
    GameState::Default().Get<CollectionSavable>()->Unlock("Ninja");
    // Starting from 7 tells adding from overwriting: 7 + 1000 gives 1007, while a plain set would
    // give 1000.
    GameState::Default().Get<CurrencySavable>()->SetValue(7);
    Build({{"Default", CollectibleType::None}, {"Ninja", CollectibleType::RewardProgress}});
    OpenAndSettle();
    auto* offered = dynamic_cast<CurrencyRewardSubpanel*>(panel->CurrentSubpanel());
    REQUIRE(offered);
    // The counter has run up to its end within the 3.2 s of OpenAndSettle.
    CHECK(offered->currencyCounter->label()->text == "1000");
    CHECK_FALSE(Runtime::Find("CollectibleRewardSubpanel")->GetComponent<Panel>()->isShown());
    Click("ClaimRewardBasicButton");
    CHECK(Currency() == 1007);
    // The money is paid at the click, and the finish follows between 1.9 s and 2.4 s later. That
    // is longer than for a collectible, whose finish has come by 1.4 s.
    RunFor(1.9f);
    CHECK(Heard::finished == 0);
    RunFor(0.5f);
    CHECK(Heard::finished == 1);
}

TEST_CASE_FIXTURE(RewardFixture, "the buttons come in one by one: ad claim, plain claim, decline at 3.05 s") {
    Build({{"Default", CollectibleType::None}});
    // Raised directly, because OpenAndSettle would run past the moments checked here. The steps
    // add up to 0.2, 0.5, 0.9, 2.9 and 3.2 s after the opening, so each button is seen before and
    // after it comes in.
    RewardPanelRequested::Raise();
    RunFor(0.2f);
    CHECK_FALSE(Clickable("ClaimRewardButton"));
    RunFor(0.3f);
    CHECK(Clickable("ClaimRewardButton"));
    CHECK_FALSE(Clickable("ClaimRewardBasicButton"));
    RunFor(0.4f);
    CHECK(Clickable("ClaimRewardBasicButton"));
    RunFor(2.0f);
    CHECK_FALSE(Clickable("DeclineRewardButton"));
    RunFor(0.3f);
    CHECK(Clickable("DeclineRewardButton"));
}

TEST_CASE_FIXTURE(RewardFixture, "a decline forfeits the reward and finishes after the hide") {
    Build({{"Default", CollectibleType::None}, {"Ninja", CollectibleType::RewardProgress}});
    OpenAndSettle();
    Click("DeclineRewardButton");
    CHECK(Progress() == 0);
    CHECK_FALSE(Owned("Ninja"));
    // The click alone does not finish; the event waits for the hide, which is over within 0.3 s.
    CHECK(Heard::finished == 0);
    RunFor(0.3f);
    CHECK(Heard::finished == 1);
    CHECK_FALSE(panel->isShown());
}

TEST_CASE_FIXTURE(RewardFixture,
                  "the ad claim: other answers bring the buttons back, Watched claims and closes") {
    GameState::Default().Get<CurrencySavable>()->SetValue(0);
    Build({{"Default", CollectibleType::None}});
    OpenAndSettle();
    Click("ClaimRewardButton");
    // Comparing the whole list also proves that one click makes exactly one request.
    CHECK(Heard::requests == std::vector<std::string>{"Reward"});
    CHECK_FALSE(Clickable("ClaimRewardBasicButton"));

    // An answer for another source is ignored even when it is Watched: the buttons stay away and,
    // as the currency check below shows, nothing is paid.
    Answer(AdResult::Watched, "Revive");
    CHECK_FALSE(Clickable("ClaimRewardBasicButton"));
    Answer(AdResult::NotReady);
    CHECK(Clickable("ClaimRewardBasicButton"));
    CHECK(Currency() == 0);

    // The failed request has left the panel ready for a new one, and this time the answer pays.
    Click("ClaimRewardButton");
    Answer(AdResult::Watched);
    CHECK(Currency() == 1000);
    RunFor(2.5f);
    CHECK(Heard::finished == 1);
}

// A real network answers a watched ad twice (Watched, then Skipped); a late answer may also come
// after a plain claim. Once the claim has started, none of them may offer the reward again.
TEST_CASE_FIXTURE(RewardFixture, "after a claim has started no later answer brings the buttons back or "
                                 "grants again, and the claim's end finishes once") {
    GameState::Default().Get<CurrencySavable>()->SetValue(0);
    Build({{"Default", CollectibleType::None}});
    OpenAndSettle();
    Click("ClaimRewardButton");
    std::vector<AdResult> late;
    // doctest runs the case from the top with a new fixture for each subcase, so each run starts
    // at currency 0 and fills the late list exactly once.
    SUBCASE("Skipped after Watched") {
        Answer(AdResult::Watched);
        late = {AdResult::Skipped};
    }
    SUBCASE("Watched again, then Skipped") {
        Answer(AdResult::Watched);
        late = {AdResult::Watched, AdResult::Skipped};
    }
    SUBCASE("Watched after a plain claim") {
        // Skipped brings the buttons back, without which the plain claim could not be clicked. The
        // advertisement's Watched then arrives after that claim.
        Answer(AdResult::Skipped);
        Click("ClaimRewardBasicButton");
        late = {AdResult::Watched, AdResult::Skipped};
    }
    // The claim must have paid before the late answers start, or the checks below would prove
    // nothing.
    REQUIRE(Currency() == 1000);
    for (AdResult result : late) {
        Answer(result);
        for (const std::string button :
             {"ClaimRewardButton", "ClaimRewardBasicButton", "DeclineRewardButton"}) {
            CAPTURE(button);
            CHECK_FALSE(Clickable(button.c_str()));
        }
    }
    CHECK(Currency() == 1000);
    // The late answers must neither cut the claim's wait short nor add a second finish: none after
    // 1.5 s, exactly one after 2.5 s.
    RunFor(1.5f);
    CHECK(Heard::finished == 0);
    RunFor(1);
    CHECK(Heard::finished == 1);
    CHECK(Currency() == 1000);
}

TEST_CASE_FIXTURE(RewardFixture, "Watched after Skipped claims once: the claim takes the buttons away") {
    GameState::Default().Get<CurrencySavable>()->SetValue(0);
    Build({{"Default", CollectibleType::None}});
    OpenAndSettle();
    Click("ClaimRewardButton");
    Answer(AdResult::Skipped);
    CHECK(Clickable("ClaimRewardBasicButton"));
    // No second click on the ad button comes first: a Watched that follows Skipped still pays, as
    // long as no claim has started.
    Answer(AdResult::Watched);
    CHECK(Currency() == 1000);
    for (const std::string button : {"ClaimRewardButton", "ClaimRewardBasicButton", "DeclineRewardButton"}) {
        CAPTURE(button);
        CHECK_FALSE(Clickable(button.c_str()));
    }
    RunFor(2.5f);
    CHECK(Currency() == 1000);
    CHECK(Heard::finished == 1);
}

TEST_CASE_FIXTURE(RewardFixture,
                  "a claimed collectible reaches storage in one flush with the chosen character") {
    Build({{"Default", CollectibleType::None}, {"Ninja", CollectibleType::RewardProgress}});
    OpenAndSettle();
    // Counted after the opening, so that the writes made by the build and by spending the progress
    // do not blur the click's own flush.
    const int flushes = Flushes();
    Click("ClaimRewardBasicButton");
    // The claim changes two saved values, the unlocked collection and the last unlocked
    // collectible. One flush for both means storage never holds the one without the other.
    CHECK(Flushes() == flushes + 1);
    CHECK(AllFlushed());
    Restart();
    CHECK(Owned("Ninja"));
    CHECK(GameState::Default().Get<LastUnlockedCollectibleSavable>()->value() == "Ninja");
}
