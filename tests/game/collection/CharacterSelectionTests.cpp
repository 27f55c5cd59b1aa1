/*
 * Plays the character selection against a small scene of three characters and a preference store
 * held in memory. The fixture installs the store, reloads the saved sets and then loads the scene,
 * in that order, so the scene starts from the saved state of this test. Tests open the selection,
 * tap panels or the buy button, and compare three things: the panel frames, which character
 * objects are active, and what the savables hold. Loading again rebuilds the whole scene, so only
 * the saved state carries over and object pointers taken before it must not be used after it.
 */
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "UnlockLog.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/character/CharacterController.h"
#include "src/collection/BuyFolks.h"
#include "src/collection/CollectionElement.h"
#include "src/collection/PanelCharacter.h"
#include "src/collection/PanelCharacterButtonPick.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/ItemFeaturedSavable.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/game/GameManager.h"

using namespace engine;
using testing::UnlockLog;
using Frame = PanelCharacter::FrameType;

namespace {

// One selection panel as a designer lays it out: a button with the frame, the mug shot, the lock
// and a price tag.
PanelCharacter* BuildPanel() {
    GameObject* root = GameObject::Create("PanelCharacter");
    // Tests tap through this button's onClick as well as by calling the panel directly, which
    // covers the link between the two.
    root->AddComponent<Button>();
    auto* panel = root->AddComponent<PanelCharacter>();
    panel->frameImage = GameObject::Create("Frame", root->transform())->AddComponent<Image>();
    panel->contentImage = GameObject::Create("MugShot", root->transform())->AddComponent<Image>();
    panel->lockImage = GameObject::Create("Lock", root->transform())->AddComponent<Image>();
    GameObject* tag = GameObject::Create("PriceTag", root->transform());
    panel->priceTag = tag;
    panel->priceValue = GameObject::Create("Price", tag->transform())->AddComponent<Text>();
    return panel;
}

// A game scene with three characters (Default, Robot for 500 and a reward-only Wizard), the stage
// machine and the selection screen's container, buy button and confirm button.
struct SelectionFixture : testing::EngineFixture {
    static inline int builds = 0;
    // Shared with the store, so it outlives it: a test can put a fresh store over the same data,
    // as a restart of the game would.
    std::shared_ptr<MemoryPrefsBackend> backend = std::make_shared<MemoryPrefsBackend>();
    SelectionFixture() {
        // The store must be in place before the two reloads, or they would read from whatever
        // store was current before.
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(backend));
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        builds = 0;
        // This builder runs at each load of scene 0, so a reload gives new characters, a new
        // manager and new buttons.
        Runtime::RegisterScene(0, "Selection", [] {
            ++builds;
            GameObject* root = GameObject::Create("Character");
            root->AddComponent<CharacterController>();
            auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
            struct Entry {
                const char* id;
                CollectibleType type;
                int price;
            };
            // The order matters: a first start owns and runs the first entry, and the list of
            // frames is compared in this same order.
            for (Entry entry : {Entry{"Default", CollectibleType::Currency, 0},
                                Entry{"Robot", CollectibleType::Currency, 500},
                                Entry{"Wizard", CollectibleType::RewardProgress, 1000}}) {
                GameObject* model = GameObject::Create(entry.id, root->transform());
                auto* player = model->AddComponent<Player>();
                player->id = entry.id;
                player->type = entry.type;
                player->price = entry.price;
                // The picture name is made from the id, so a test can tell that a panel shows its
                // own character, as with mug_Robot.
                player->mugShot = std::string("mug_") + entry.id;
                model->AddComponent<Animator>();
                manager->players.emplace_back(player);
            }
            manager->panelCharacterParent = GameObject::Create("Panels")->transform();
            // The prefab holds the function and not a finished panel, so each character gets a
            // panel built anew.
            manager->panelCharacterPrefab = Prefab<PanelCharacter>("PanelCharacter", BuildPanel);
            GameObject* buy = GameObject::Create("BuyFolks");
            buy->AddComponent<Button>();
            auto* buyFolks = buy->AddComponent<BuyFolks>();
            buyFolks->background = GameObject::Create("Background", buy->transform())->AddComponent<Image>();
            buyFolks->icon = GameObject::Create("Icon", buy->transform())->AddComponent<Image>();
            buyFolks->priceText = GameObject::Create("Price", buy->transform())->AddComponent<Text>();
            GameObject* pick = GameObject::Create("Pick");
            pick->AddComponent<Button>();
            pick->AddComponent<PanelCharacterButtonPick>();
        });
        // Every test body begins in a scene that is loaded and has run one frame.
        Load();
    }
    // Takes this test's store out of the global slot, so that later tests do not go on using its
    // backend.
    ~SelectionFixture() { PreferenceStore::SetCurrent(nullptr); }

    static void Load() {
        Runtime::LoadScene(0);
        Frames(1);
    }
    // Builds the selection panels and lets them start.
    static void OpenSelection() {
        Manager().InitCharacterSelection();
        Frames(1);
    }
    static GameManager& Manager() { return *GameManager::instance; }
    // Finds a panel by its character's id and returns the first match. When the selection was
    // opened twice there are two per id, and the second is not reached.
    static PanelCharacter& PanelOf(const std::string& id) {
        for (PanelCharacter* panel : PanelCharacter::panels())
            if (panel->player->UniqueId() == id) return *panel;
        FAIL("no panel for " << id);
        // FAIL already ends the test by throwing; this line only gives the function an end without
        // a return value.
        throw 0;
    }
    // The ids of the character objects that are active.
    static std::vector<std::string> Shown() {
        // All active characters are listed, not just the first, so two models shown at the same
        // time make the comparison fail.
        std::vector<std::string> ids;
        for (const auto& player : Manager().players)
            if (player->gameObject()->activeSelf()) ids.push_back(player->UniqueId());
        return ids;
    }
    // The last-unlocked savable doubles as the current choice: a tap on an owned character writes
    // it too, and the next scene starts with the id it holds.
    static std::string Chosen() {
        return GameState::Default().Get<LastUnlockedCollectibleSavable>()->value();
    }
    // The frame states in the fixed order Default, Robot, Wizard. This name hides the base
    // fixture's Frames(count), which the using line at the end of the struct brings back as an
    // overload.
    static std::vector<Frame> Frames() {
        std::vector<Frame> frames;
        for (const char* id : {"Default", "Robot", "Wizard"})
            frames.push_back(PanelOf(id).frameState);
        return frames;
    }
    // Writes ownership straight into the savable without going through the character's own Unlock,
    // so a test can own a character without choosing it.
    static void Own(const char* id) { GameState::Default().Get<CollectionSavable>()->Unlock(id); }
    static void SetCurrency(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }
    // The animator the controller drives, which must belong to the character that is shown.
    static Animator* RunningAnimator() { return CharacterController::instance->characterAnimator.get(); }
    // Gives null for an unknown id, where PanelOf fails the test. After a reload it finds the new
    // object, as it searches the current manager.
    static Player* PlayerOf(const std::string& id) {
        for (const auto& player : Manager().players)
            if (player->UniqueId() == id) return player.get();
        return nullptr;
    }
    using EngineFixture::Frames;
};

} // namespace

TEST_CASE_FIXTURE(SelectionFixture,
                  "a first start owns and runs the first character, and the selection frames "
                  "its panel and locks the others") {
    // Checked before the selection opens: the scene start alone must already have settled on
    // Default.
    CHECK(Shown() == std::vector<std::string>{"Default"});
    OpenSelection();
    CHECK(PanelCharacter::panels().size() == 3);
    CHECK(Frames() == std::vector<Frame>{Frame::Active, Frame::Off, Frame::Off});
    PanelCharacter& robot = PanelOf("Robot");
    CHECK(robot.isLocked);
    CHECK(robot.lockImage->enabled());
    CHECK(robot.priceTag->activeSelf());
    CHECK(robot.priceValue->text == "500");
    CHECK(robot.contentImage->sprite == "mug_Robot");
    // A locked character's picture stays visible but takes the disabled tint.
    CHECK(robot.contentImage->color == robot.colorDisabledContentImage);
    PanelCharacter& first = PanelOf("Default");
    CHECK_FALSE(first.isLocked);
    CHECK_FALSE(first.lockImage->enabled());
    CHECK_FALSE(first.priceTag->activeSelf());
    CHECK(first.frameImage->color == first.colorActive);
}

TEST_CASE_FIXTURE(SelectionFixture,
                  "with no chosen character the selection frames Default and shows only it") {
    Own("Robot");
    // Robot is made the running character first. Otherwise Default would be on show already and
    // the last check would prove nothing about opening the selection.
    Manager().SetPlayer("Robot");
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue("");
    OpenSelection();
    CHECK(Frames()[0] == Frame::Active);
    CHECK(Shown() == std::vector<std::string>{"Default"});
}

TEST_CASE_FIXTURE(SelectionFixture, "tapping the selected panel only clears the other panels' frames") {
    OpenSelection();
    SetCurrency(0);
    // This tap marks Robot as Disabled and leaves Default framed, which gives the next tap a frame
    // to clear.
    PanelOf("Robot").OnClick(); // locked and not affordable
    CHECK(Frames() == std::vector<Frame>{Frame::Active, Frame::Disabled, Frame::Off});
    // Goes through the button's event, so the panel's own subscription to it is tested as well.
    PanelOf("Default").gameObject()->GetComponent<Button>()->onClick.Invoke();
    CHECK(Frames() == std::vector<Frame>{Frame::Active, Frame::Off, Frame::Off});
    CHECK(Shown() == std::vector<std::string>{"Default"});
    // The offer that Robot's tap had opened is withdrawn again.
    CHECK_FALSE(BuyFolks::Instance->gameObject()->activeSelf());
}

TEST_CASE_FIXTURE(SelectionFixture,
                  "tapping another owned panel runs its character at once and remembers it") {
    // Ownership comes before the panels are built, so Wizard's panel starts unlocked.
    Own("Wizard");
    OpenSelection();
    PanelOf("Wizard").OnClick();
    CHECK(Frames() == std::vector<Frame>{Frame::Off, Frame::Off, Frame::Active});
    CHECK(Shown() == std::vector<std::string>{"Wizard"});
    CHECK(RunningAnimator() == PlayerOf("Wizard")->GetComponent<Animator>());
    CHECK(Chosen() == "Wizard");
    // The tap has already made the choice, so there is nothing left to confirm.
    CHECK_FALSE(PanelCharacterButtonPick::Instance->gameObject()->activeSelf());
    // The rebuilt scene knows the choice only from the saved state.
    Load();
    CHECK(Shown() == std::vector<std::string>{"Wizard"}); // and the next scene starts with it
}

TEST_CASE_FIXTURE(SelectionFixture, "a locked character is never picked: its tap offers the buy button") {
    OpenSelection();
    // One short of Robot's price of 500, then exactly the price: the limit itself must count as
    // affordable.
    for (int currency : {499, 500}) {
        CAPTURE(currency);
        SetCurrency(currency);
        PanelOf("Robot").OnClick();
        const bool affordable = currency >= 500;
        CHECK(PanelOf("Robot").frameState == (affordable ? Frame::Buy : Frame::Disabled));
        BuyFolks& buy = *BuyFolks::Instance;
        // The button appears even when the price is out of reach; what changes is that it cannot
        // be pressed, loses its background and shows the price in the disabled colour.
        CHECK(buy.gameObject()->activeSelf());
        CHECK(buy.price == 500);
        CHECK(buy.priceText->text == "500");
        CHECK(buy.GetComponent<Button>()->interactable == affordable);
        CHECK(buy.background->enabled() == affordable);
        CHECK(buy.priceText->color == (affordable ? Color::White() : PanelOf("Robot").colorDisabled));
        // Neither tap may switch the model or the stored choice, whatever the balance.
        CHECK(Shown() == std::vector<std::string>{"Default"});
        CHECK(Chosen() == "Default");
    }
    // Featured from the collection screen, a character that is not owned does not run either.
    CollectionElementFeatured::Raise(Ref<Collectible>(PlayerOf("Wizard")));
    // An event that carries no collectible must also leave the running character alone.
    CollectionElementFeatured::Raise(Ref<Collectible>());
    CHECK(Shown() == std::vector<std::string>{"Default"});
    CHECK(Chosen() == "Default");
}

TEST_CASE_FIXTURE(SelectionFixture,
                  "buying takes exactly the price, owns, runs and announces the character") {
    // Made before the purchase so that it hears the announcement.
    UnlockLog unlocked;
    OpenSelection();
    SetCurrency(499);
    PanelOf("Robot").OnClick();
    // A direct call does not pass through the button's interactable flag, so the buy code itself
    // has to refuse at 499.
    BuyFolks::Instance->OnClick(); // not enough: nothing
    CHECK(GameState::Default().Get<CurrencySavable>()->value() == 499);
    CHECK_FALSE(GameState::Default().Get<CollectionSavable>()->IsUnlocked("Robot"));

    SetCurrency(500);
    // Tapped again so that the offer is made against the new balance.
    PanelOf("Robot").OnClick();
    BuyFolks::Instance->gameObject()->GetComponent<Button>()->onClick.Invoke();
    // 500 - 500 leaves 0, while the refused attempt above left all 499.
    CHECK(GameState::Default().Get<CurrencySavable>()->value() == 0);
    CHECK(GameState::Default().Get<CollectionSavable>()->IsUnlocked("Robot"));
    CHECK(unlocked.ids == std::vector<std::string>{"Robot"});
    CHECK(Frames() == std::vector<Frame>{Frame::Off, Frame::Active, Frame::Off});
    CHECK_FALSE(PanelOf("Robot").isLocked);
    CHECK_FALSE(PanelOf("Robot").lockImage->enabled());
    CHECK(Shown() == std::vector<std::string>{"Robot"});
    CHECK(Chosen() == "Robot");
    CHECK_FALSE(BuyFolks::Instance->gameObject()->activeSelf());
}

TEST_CASE_FIXTURE(SelectionFixture, "a purchase, an unlock and a choice each reach storage in one flush, "
                                    "whole") {
    // prepare and make are plain function pointers, so their lambdas cannot capture anything; they
    // reach the scene through the fixture's static helpers and the global instances.
    struct Case {
        const char* change;
        void (*prepare)();
        void (*make)();
        const char* owned;
        int currency;
        bool featured = false; // the choice also saves the featured item
    };
    const Case cases[] = {
        {"a purchase",
         [] {
             SetCurrency(500);
             OpenSelection();
             PanelOf("Robot").OnClick();
         },
         [] { BuyFolks::Instance->OnClick(); }, "Robot", 0},
        {"an unlock", [] { SetCurrency(7); }, [] { PlayerOf("Wizard")->Unlock(); }, "Wizard", 7},
        {"a choice from the collection screen",
         [] {
             SetCurrency(7);
             // Owned before the slot is set up, because a tap on a character that is not owned
             // would not choose it.
             Own("Robot");
             auto* slot = GameObject::Create("Slot")->AddComponent<CollectionElement>();
             slot->Initialize(PlayerOf("Robot"));
         },
         [] { Runtime::FindObjectOfType<CollectionElement>(true)->OnClick(); }, "Robot", 7, true},
    };
    for (const Case& c : cases) {
        const std::string change = c.change;
        CAPTURE(change);
        // Each case gets an empty backend, a store over it, reloaded sets and a new scene, so
        // nothing bought or unlocked in one case helps the next.
        backend = std::make_shared<MemoryPrefsBackend>();
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(backend));
        GameState::Default().Reload();
        Load();
        c.prepare();
        // Counted after prepare, whose own writes may flush too; only the change under test is
        // measured.
        const int flushes = backend->SaveCount();
        c.make();
        // Exactly one more flush: with two, a kill between them could leave, say, the money gone
        // and the character not owned.
        CHECK(backend->SaveCount() == flushes + 1);
        // What a kill right after the change finds.
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(backend));
        // Drops the values held in memory, so the checks below see only what the backend has.
        GameState::Default().Reload();
        CHECK(GameState::Default().Get<CollectionSavable>()->IsUnlocked(c.owned));
        CHECK(Chosen() == c.owned);
        if (c.featured) CHECK(GameState::Default().Get<ItemFeaturedSavable>()->value() == c.owned);
        // The purchase spends 500 of 500; the other two cases must leave their 7 untouched.
        CHECK(GameState::Default().Get<CurrencySavable>()->value() == c.currency);
    }
}

TEST_CASE_FIXTURE(SelectionFixture, "an owned collectible featured on the collection screen runs, and one "
                                    "unlocked there runs from the next scene on") {
    Own("Robot");
    // The event stands for the collection screen, so no panel has to exist for the switch to
    // happen.
    CollectionElementFeatured::Raise(Ref<Collectible>(PlayerOf("Robot")));
    CHECK(Shown() == std::vector<std::string>{"Robot"});
    CHECK(Chosen() == "Robot");

    // This also records Wizard as the last unlocked, which the next scene start reads.
    PlayerOf("Wizard")->Unlock();
    CHECK(Shown() == std::vector<std::string>{"Robot"}); // the unlock itself switches nothing
    Load();
    CHECK(Shown() == std::vector<std::string>{"Wizard"});
    // The lookup comes after the reload, so both sides refer to the new scene's objects.
    CHECK(RunningAnimator() == PlayerOf("Wizard")->GetComponent<Animator>());
}

TEST_CASE_FIXTURE(SelectionFixture, "panels leave the class-wide list with their scene") {
    OpenSelection();
    OpenSelection(); // each call builds a full set
    // Three characters times two calls; the second call does not replace the first set.
    CHECK(PanelCharacter::panels().size() == 6);
    Load();
    // The selection is not opened in the new scene, so any panel still listed would be one left
    // from the old scene.
    CHECK(PanelCharacter::panels().empty());
}
