/*
 * Tests the tabs that switch the collection screen between its Currency and RewardProgress
 * sections. Switching a toggle on raises CollectionSectionChanged; the panel then shows the
 * matching section, hides the other and features the first collectible there. TabsFixture extends
 * the base panel with the second section and two toggles in one group, so turning one on turns the
 * other off. MakeCollection comes before Build, and a log is created just before the step it is
 * meant to watch.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "CollectionScreenFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/collection/CollectionTab.h"
#include "src/core/events/CollectionPanelRequested.h"
#include "src/core/events/CollectionSectionChanged.h"
#include "src/core/events/CurrencyItemChanged.h"
#include "src/core/localization/LocalizationManager.h"
#include "src/core/save/ItemFeaturedSavable.h"

using namespace engine;

namespace {

struct SectionLog {
    // Keeps repeats, so comparing it with a one-element list also proves that the section was
    // announced just once.
    std::vector<CollectibleType> types;
    SectionLog() { CollectionSectionChanged::AddListener<&SectionLog::On>(this); }
    ~SectionLog() { CollectionSectionChanged::RemoveListener<&SectionLog::On>(this); }
    // Copying is ruled out because the listener is registered for this object's address.
    SectionLog(const SectionLog&) = delete;
    SectionLog& operator=(const SectionLog&) = delete;
    void On(const CollectionSectionChanged& e) { types.push_back(e.Type); }
};

// The screen of the fixture with a RewardProgress section beside the Currency one, and one tab
// per kind in a group that keeps one on, as the game lays them out.
struct TabsFixture : testing::CollectionScreenFixture {
    // Null until Build has run, as are the tabs; Rewards and Currencies dereference it, so they
    // may be used only after that.
    CollectionPanel* panel = nullptr;
    CollectionTab* currencyTab = nullptr;
    CollectionTab* rewardTab = nullptr;

    static CollectionTab* Tab(CollectibleType type, ToggleGroup* group) {
        GameObject* root = GameObject::Create(std::string(ToString(type)) + "Tab");
        // Held inactive until the toggle has its group and the tab its type, so activation sees
        // both already set.
        root->SetActive(false);
        root->AddComponent<Toggle>()->SetGroup(group);
        auto* tab = root->AddComponent<CollectionTab>();
        tab->type = type;
        root->SetActive(true);
        return tab;
    }
    // The index follows from the order of building: BuildPanel adds the Currency section first and
    // Build appends this one.
    CollectionSection& Rewards() const { return *panel->sections.at(1); }
    CollectionSection& Currencies() const { return *panel->sections.at(0); }

    void Build() {
        panel = BuildPanel();
        auto* section =
            GameObject::Create("Rewards", panel->content->transform())->AddComponent<CollectionSection>();
        // Has to be set here, unlike in BuildPanel, where the section keeps its default type.
        section->type = CollectibleType::RewardProgress;
        section->titleText = GameObject::Create("RewardsTitle")->AddComponent<Text>();
        for (int i = 1; i <= 2; ++i)
            section->elements.emplace_back(Element(("RewardSlot" + std::to_string(i)).c_str(), true));
        panel->sections.emplace_back(section);
        auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
        currencyTab = Tab(CollectibleType::Currency, group);
        rewardTab = Tab(CollectibleType::RewardProgress, group);
        // BuildPanel ran its frame before this section and the tabs existed, so another one is
        // needed to start them.
        Frames(1);
    }
};

// Gives the remembered id in the save, not the character on display.
std::string Featured() {
    return GameState::Default().Get<ItemFeaturedSavable>()->value();
}

} // namespace

TEST_CASE_FIXTURE(TabsFixture, "the Currency tab starts on without announcing a section, the others off") {
    MakeCollection();
    // Listens from before Build, because an announcement made while the tabs start is exactly what
    // must not happen.
    SectionLog sections;
    Build();
    CHECK(currencyTab->toggle()->isOn());
    CHECK_FALSE(rewardTab->toggle()->isOn());
    CHECK(sections.types.empty());
}

TEST_CASE_FIXTURE(TabsFixture, "opening the RewardProgress tab swaps the sections and features its first "
                               "collectible: an owned one becomes the character, a locked one does not") {
    // Two RewardProgress characters, so that featuring the first one is a real choice. Neither is
    // owned at the start.
    MakeCollection({{"Default", CollectibleType::Currency},
                    {"Wizard", CollectibleType::RewardProgress},
                    {"Alien", CollectibleType::RewardProgress}});
    Own("Default");
    Build();
    CollectionPanelRequested::Raise();
    Frames(1);
    REQUIRE(Currencies().gameObject()->activeSelf());
    REQUIRE_FALSE(Rewards().gameObject()->activeSelf());
    CHECK(Rewards().titleText->text == LocalizationManager::Localize("CollectionSectionRewardProgress"));

    // The first pass opens the tab with Wizard locked, the second with Wizard owned.
    for (bool owned : {false, true}) {
        CAPTURE(owned);
        if (owned) {
            Own("Wizard");
            // The RewardProgress toggle is still on from the first pass, so switching it on again
            // would change nothing. Going back to Currency first makes it a real switch.
            currencyTab->toggle()->SetIsOn(true);
        }
        // Both logs start after the return to Currency, so they hold only the events of the switch
        // below.
        SectionLog sections;
        testing::FeaturedLog featured;
        rewardTab->toggle()->SetIsOn(true);
        // A single entry also shows that the Currency tab, switched off by the group, announced
        // nothing.
        CHECK(sections.types == std::vector<CollectibleType>{CollectibleType::RewardProgress});
        CHECK_FALSE(currencyTab->toggle()->isOn());
        CHECK_FALSE(Currencies().gameObject()->activeSelf());
        CHECK(Rewards().gameObject()->activeSelf());
        CHECK(featured.ids == std::vector<std::string>{"Wizard"});
        CHECK(panel->featuredElement->collectible->UniqueId() == "Wizard");
        CHECK(Bordered(*Rewards().elements.at(0)));
        // Wizard is featured in both passes, but becomes the remembered character only in the
        // second, where it is owned.
        CHECK(Featured() == (owned ? "Wizard" : "Default"));
    }
    // Back on Currency: its first character is featured again.
    testing::FeaturedLog featured;
    // The checks follow directly without a frame, so the sections must swap during this call.
    currencyTab->toggle()->SetIsOn(true);
    CHECK(Currencies().gameObject()->activeSelf());
    CHECK_FALSE(Rewards().gameObject()->activeSelf());
    CHECK(featured.ids == std::vector<std::string>{"Default"});
}

TEST_CASE_FIXTURE(TabsFixture, "a tab switched off or clicked while on announces nothing") {
    MakeCollection();
    Build();
    SectionLog sections;
    // Calls the handler directly with false, because the group would not let this toggle go off by
    // itself.
    currencyTab->OnValueChanged(false);
    // The group keeps the only tab that is on on.
    currencyTab->toggle()->SetIsOn(false);
    CHECK(currencyTab->toggle()->isOn());
    CHECK(sections.types.empty());
}

TEST_CASE_FIXTURE(TabsFixture, "a kind without collectibles shows its empty section and hides the large "
                               "display") {
    // With no RewardProgress character, both slots of that section stay empty.
    MakeCollection({{"Default", CollectibleType::Currency}});
    Own("Default");
    Build();
    CollectionPanelRequested::Raise();
    Frames(1);
    // Makes sure the display was visible before the switch, so that its hiding can be put down to
    // the empty section.
    REQUIRE(panel->featuredElement->gameObject()->activeSelf());
    rewardTab->toggle()->SetIsOn(true);
    CHECK(Rewards().gameObject()->activeSelf());
    for (const Ref<CollectionElement>& slot : Rewards().elements)
        CHECK_FALSE(slot->gameObject()->activeSelf());
    CHECK_FALSE(panel->featuredElement->gameObject()->activeSelf());
    // Having nothing to feature leaves the remembered character in the save untouched.
    CHECK(Featured() == "Default");
}
