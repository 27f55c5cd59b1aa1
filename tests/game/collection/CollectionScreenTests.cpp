/*
 * Drives the collection screen through events and slot taps, then checks the slots, borders, lock
 * icons, large display and saved choice. Tests set up characters and ownership before opening the
 * panel, since the first opening is what fills the sections. They open it either by raising
 * CollectionPanelRequested and running a frame, or by calling Show(false), whose result is checked
 * straight away. Two states are kept apart throughout: the highlighted character, which follows
 * any tap, and the remembered one in the save, which changes for owned characters only.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "CollectionScreenFixture.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/CollectionPanelRequested.h"
#include "src/core/events/CurrencyItemChanged.h"
#include "src/core/localization/LocalizationManager.h"
#include "src/core/save/ItemFeaturedSavable.h"

using namespace engine;
using testing::CollectionScreenFixture;

namespace {

// Every CurrencyItemChanged delivered while it lives.
struct SelectionLog {
    // Holds one entry per event in order of arrival, so a test can check how often a selection was
    // announced as well as which.
    std::vector<std::string> ids;
    SelectionLog() { CurrencyItemChanged::AddListener<&SelectionLog::On>(this); }
    ~SelectionLog() { CurrencyItemChanged::RemoveListener<&SelectionLog::On>(this); }
    // Not copyable for the same reason as FeaturedLog: the listener belongs to this one address.
    SelectionLog(const SelectionLog&) = delete;
    SelectionLog& operator=(const SelectionLog&) = delete;
    void On(const CurrencyItemChanged& e) { ids.push_back(e.UniqueId); }
};

// Reads the remembered id from the save, which can differ from what the large display shows after
// a locked slot is tapped.
std::string Featured() {
    return GameState::Default().Get<ItemFeaturedSavable>()->value();
}

} // namespace

TEST_CASE_FIXTURE(CollectionScreenFixture,
                  "the first opening fills the Currency section in collection order, "
                  "hides the extra slot and features the remembered character") {
    MakeCollection();
    Own("Default");
    CollectionPanel* panel = BuildPanel();
    CollectionPanelRequested::Raise();
    Frames(1);
    CHECK(panel->isShown());
    CHECK(panel->isInitialized);
    CollectionSection& section = *panel->sections.front();
    CHECK(section.gameObject()->activeSelf());
    CHECK(section.titleText->text == LocalizationManager::Localize("CollectionSectionCurrency"));
    // Wizard is missing on purpose: it is a RewardProgress character, so the Currency section
    // takes three of the four.
    const std::vector<std::string> shown{"Default", "Robot", "Ninja"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        CAPTURE(i);
        CHECK(Slot(*panel, i).collectible->UniqueId() == shown[i]);
        CHECK(Slot(*panel, i).gameObject()->activeSelf());
    }
    // The fourth slot has no character left to show.
    CHECK_FALSE(Slot(*panel, 3).gameObject()->activeSelf());
    CHECK(Bordered(Slot(*panel, 0)));
    CHECK_FALSE(Bordered(Slot(*panel, 1)));
    CHECK(panel->featuredElement->collectible->UniqueId() == "Default");
    // Owned characters show plainly, locked ones dimmed under the lock.
    CHECK_FALSE(Slot(*panel, 0).lockIcon->gameObject()->activeSelf());
    CHECK(Slot(*panel, 1).lockIcon->gameObject()->activeSelf());
    CHECK(Slot(*panel, 1).previewImage->color == Slot(*panel, 1).lockedColor);
}

TEST_CASE_FIXTURE(CollectionScreenFixture, "a remembered character the collection lacks leaves every border "
                                           "off and the large display hidden") {
    MakeCollection();
    // Set before the panel opens, because the first opening reads the remembered id. No character
    // in the collection has this one.
    GameState::Default().Get<ItemFeaturedSavable>()->SetValue("Gone");
    CollectionPanel* panel = BuildPanel();
    CollectionPanelRequested::Raise();
    Frames(1);
    for (std::size_t i = 0; i < 4; ++i)
        CHECK_FALSE(Bordered(Slot(*panel, i)));
    CHECK_FALSE(panel->featuredElement->gameObject()->activeSelf());
    CHECK(Featured() == "Gone"); // kept in the saves
}

TEST_CASE_FIXTURE(CollectionScreenFixture, "without a collection every slot is hidden") {
    // Skips MakeCollection, so the panel has no characters to hand out.
    CollectionPanel* panel = BuildPanel();
    panel->Show(false);
    for (std::size_t i = 0; i < 4; ++i)
        CHECK_FALSE(Slot(*panel, i).gameObject()->activeSelf());
}

TEST_CASE_FIXTURE(CollectionScreenFixture, "tapping a locked slot moves the highlight only, tapping an owned "
                                           "one also selects and remembers it") {
    MakeCollection();
    Own("Default");
    Own("Ninja");
    CollectionPanel* panel = BuildPanel();
    panel->Show(false);
    // Created after the panel is shown, so it records only what the taps announce.
    SelectionLog selections;
    Slot(*panel, 1).OnClick(); // Robot, locked
    CHECK(Bordered(Slot(*panel, 1)));
    CHECK_FALSE(Bordered(Slot(*panel, 0)));
    CHECK(panel->featuredElement->collectible->UniqueId() == "Robot");
    // The display has moved to Robot while the save still names Default, because Robot is not
    // owned.
    CHECK(Featured() == "Default");
    CHECK(selections.ids.empty());

    Slot(*panel, 2).OnClick(); // Ninja, owned
    CHECK(Featured() == "Ninja");
    CHECK(selections.ids == std::vector<std::string>{"Ninja"});
    // The same slot again is ignored...
    Slot(*panel, 2).OnClick();
    CHECK(selections.ids.size() == 1);
    // ...except while a roulette runs, which lands on a slot it already highlighted.
    UnlockRandomCollectibleButton::isBlock = true;
    Slot(*panel, 2).OnClick();
    // A static flag, so it would carry over into later tests if left on.
    UnlockRandomCollectibleButton::isBlock = false;
    // One entry from the first tap on Ninja and one from the tap while isBlock was set; the plain
    // repeat between them added none.
    CHECK(selections.ids.size() == 2);
}

TEST_CASE_FIXTURE(CollectionScreenFixture, "the sections fill once per scene load and the home request hides "
                                           "the screen") {
    MakeCollection();
    CollectionPanel* panel = BuildPanel();
    CollectionPanelRequested::Raise();
    Frames(20);
    // Robot is locked, so the border moves to it while the save keeps the remembered character.
    // That difference is what would expose a refill on the second opening.
    Slot(*panel, 1).OnClick();
    BackToHomeRequested::Raise();
    // Hiding is given twenty frames, so the check does not depend on it finishing in one.
    Frames(20);
    CHECK_FALSE(panel->isShown());
    // Starts listening just before the second opening, so the first fill and the tap are not
    // counted.
    testing::FeaturedLog featured;
    CollectionPanelRequested::Raise();
    Frames(1);
    // A refill would feature the remembered character again and move the border back.
    CHECK(featured.ids.empty());
    CHECK(Bordered(Slot(*panel, 1)));
}

TEST_CASE_FIXTURE(CollectionScreenFixture, "an unlock refreshes every slot's lock") {
    MakeCollection();
    CollectionPanel* panel = BuildPanel();
    panel->Show(false);
    // Required first, since a lock that was already off would make the check after the unlock pass
    // for no reason.
    REQUIRE(Slot(*panel, 1).lockIcon->gameObject()->activeSelf());
    // Goes through the character itself. The panel is not reopened and no frame runs, so the slots
    // must refresh within this call.
    Character("Robot").Unlock();
    CHECK_FALSE(Slot(*panel, 1).lockIcon->gameObject()->activeSelf());
    CHECK(Slot(*panel, 1).previewImage->color != Slot(*panel, 1).lockedColor);
}
