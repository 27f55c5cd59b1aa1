// The collection screen on both tabs, the summary with its reward bar and the unlock toast on
// common phone shapes, notched or not, in every language, with the shipped characters.
#include "ScreenLayoutCheck.h"
#include "engine/ui/Toggle.h"
#include "src/collection/CollectionLoader.h"
#include "src/collection/CollectionTab.h"
#include "src/collection/ItemCollection.h"
#include "src/scene/CharacterModels.h"
#include "src/scene/CollectionScene.h"
#include "src/scene/RewardScene.h"
#include "src/scene/ShopAndRewardScene.h"
#include "src/scene/SummaryScene.h"

using layout_test::CheckScreen;
using layout_test::LayoutFixture;

namespace {

// Build runs this inside the scene load, right after the standard screens, so it repeats for each
// language, shape and notch.
void CollectionAndRewards() {
    if (auto* collection = dynamic_cast<ItemCollection*>(Collection::Instance()))
        collection->InstantiateAll(nullptr);
    stilt::BuildCollectionScreen();
    stilt::BuildLevelSummaryScreens();
    stilt::BuildRewardScreen();
    stilt::BuildShopAndRewardUi();
}

// Turns on the toggle of the tab with this type, then lets the scene run briefly so that the new
// content is in place before it is measured.
void OpenTab(CollectibleType type) {
    std::vector<CollectionTab*> tabs;
    engine::Runtime::FindObjectsOfType(tabs, true);
    for (CollectionTab* tab : tabs)
        if (tab->type == type) tab->toggle()->SetIsOn(true);
    LayoutFixture::RunFor(0.1);
}

} // namespace

TEST_CASE_FIXTURE(LayoutFixture,
                  "the collection tabs, the reward bar and the unlock toast fit every phone shape "
                  "in every language") {
    std::string error;
    // Installed once, ahead of the builds, since CollectionAndRewards looks up the collection in
    // each of them.
    REQUIRE_MESSAGE(CollectionLoader::Install(stilt::CharacterModelTemplate, error), error);
    ForEveryPhone(CollectionAndRewards, [] {
        ShowOnly({"CollectionPanel", "CurrencyPanel"});
        CheckScreen("collection, currency characters");
        // No tab is chosen before the first check, so that one measures the tab the panel opens
        // on.
        OpenTab(CollectibleType::RewardProgress);
        CheckScreen("collection, reward characters");
        ShowOnly({"LevelSummaryPanel", "CurrencyPanel"});
        // Much longer than the 0.3 ShowOnly already ran, so the reward bar is measured after it
        // has settled.
        RunFor(5);
        CheckScreen("summary with the reward bar");
        // The toast and the home panel are shown together, so a toast that covers a home button or
        // text fails the overlap check.
        ShowOnly({"HomePanel", "CurrencyPanel", "CollectibleUnlockedToast"});
        CheckScreen("home with the unlock toast");
    });
}
