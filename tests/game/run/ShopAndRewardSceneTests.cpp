// The collection tabs, the shop badge, the unlock toast, the reward progress bar and the coin
// reward's flight as the game scene builds them, with the shipped characters.
#include <string>

#include "RunFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/collection/CollectibleUnlockedToast.h"
#include "src/collection/CollectionElement.h"
#include "src/collection/CollectionLoader.h"
#include "src/collection/CollectionPanel.h"
#include "src/collection/CollectionSection.h"
#include "src/collection/Player.h"
#include "src/collection/ShopButtonNotification.h"
#include "src/collection/UnlockRandomCollectibleButton.h"
#include "src/core/assets/IntVariable.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/scene/CharacterModels.h"
#include "src/ui/meta/UIParticleJumpAnimation.h"
#include "src/ui/meta/UIShakeAnimation.h"
#include "src/ui/panels/CurrencyRewardSubpanel.h"
#include "src/ui/panels/RewardProgressBar.h"

using namespace engine;

namespace {

// Loads the game scene on the home screen and reads the shop and reward objects from it, clicking
// or unlocking where a test needs a change. ShopFixture adds the installed characters and an
// accepted policy to what RunFixture prepares. Saved values that the scene must start from, such
// as balance or reward progress, are set before OnHome, because the tests look at what the objects
// made of them while loading.
struct ShopFixture : run_test::RunFixture {
    ShopFixture() {
        std::string error;
        REQUIRE_MESSAGE(CollectionLoader::Install(stilt::CharacterModelTemplate, error), error);
        // With the policy still open, the buttons of the home screen could not be clicked.
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    }
    // Load raises no LevelStartRequested, unlike Play, so the scene stays on the home screen; the
    // half second lets it settle.
    static void OnHome() {
        Load({LevelModuleDefinition{}});
        RunFor(0.5);
    }
    // Reads the section's own active flag, so the answer does not depend on whether the panel
    // around it is open. The true passed to the search lets it find inactive objects as well.
    static bool SectionOpen(CollectibleType type) {
        for (const Ref<CollectionSection>& section :
             Runtime::FindObjectOfType<CollectionPanel>(true)->sections)
            if (section->type == type) return section->gameObject()->activeSelf();
        FAIL("no section of kind " << ToString(type));
        // FAIL leaves the test by throwing; the return only gives the function a value on every
        // path.
        return false;
    }
    // The saved id of the character that runs, which can differ from the one Displayed reports: a
    // locked character is displayed without being saved here.
    static std::string Running() {
        return GameState::Default().Get<LastUnlockedCollectibleSavable>()->value();
    }
    static std::string Displayed() {
        const CollectionElement* display =
            Runtime::FindObjectOfType<CollectionPanel>(true)->featuredElement.get();
        // An empty id stands for no element or no collectible, so a comparison fails instead of
        // following a null pointer.
        return display && display->collectible ? display->collectible->UniqueId() : "";
    }
};

} // namespace

TEST_CASE_FIXTURE(ShopFixture,
                  "the RewardProgress tab opens the reward characters, and the first, once owned, "
                  "becomes the running character") {
    OnHome();
    REQUIRE(Click("CollectionButton"));
    RunFor(0.5);
    CHECK(SectionOpen(CollectibleType::Currency));
    CHECK_FALSE(SectionOpen(CollectibleType::RewardProgress));
    CHECK(Displayed() == "Default");

    REQUIRE(Click("RewardProgressTab"));
    CHECK_FALSE(SectionOpen(CollectibleType::Currency));
    CHECK(SectionOpen(CollectibleType::RewardProgress));
    // The reward characters are not for sale: the random unlock goes with the currency section.
    const auto* unlock = Runtime::FindObjectOfType<UnlockRandomCollectibleButton>(true);
    REQUIRE(unlock);
    CHECK_FALSE(unlock->gameObject()->activeInHierarchy());
    // Locked: shown large, never run.
    CHECK(Displayed() == "Astronaut");
    CHECK(Running() != "Astronaut");

    // Unlocks straight in the save while the section is open. Going to the currency tab and back
    // opens the section anew, and that opening picks up the new owner state.
    GameState::Default().Get<CollectionSavable>()->Unlock("Astronaut");
    REQUIRE(Click("CurrencyTab"));
    CHECK(Displayed() == "Default");
    CHECK(unlock->gameObject()->activeInHierarchy());
    REQUIRE(Click("RewardProgressTab"));
    CHECK(Running() == "Astronaut");
    // The reward section's slots answer to the same names while it is open.
    REQUIRE(Click("Slot2"));
    CHECK(Displayed() == "Wizard");
}

TEST_CASE_FIXTURE(ShopFixture, "the shop badge is up at start when the balance pays the design cost") {
    // Both passes share one fixture: 0 must leave the badge off and 100000 must show it, which
    // holds while the design cost lies from 1 to 100000. Each pass loads a new scene, so the badge
    // is looked up again.
    for (int balance : {0, 100000}) {
        CAPTURE(balance);
        GameState::Default().Get<CurrencySavable>()->SetValue(balance);
        OnHome();
        const auto* badge = Runtime::FindObjectOfType<ShopButtonNotification>(true);
        REQUIRE(badge);
        REQUIRE(badge->currencyCost);
        CHECK(badge->notification->activeSelf() == (balance > 0));
    }
}

TEST_CASE_FIXTURE(ShopFixture, "an unlock pops the toast over the screens, which goes again by itself") {
    OnHome();
    auto* toast = Runtime::FindObjectOfType<CollectibleUnlockedToast>(true);
    REQUIRE(toast);
    CHECK_FALSE(toast->isShown());
    // Unlocks through the player object, not the save, and the toast is up before any frame runs.
    // If no player had the id Robot, nothing would be unlocked and the next check would fail.
    for (const Ref<Player>& player : GameManager::instance->players)
        if (player->UniqueId() == "Robot") player->Unlock();
    CHECK(toast->isShown());
    CHECK(toast->nameText->text == "Robot");
    RunFor(4);
    CHECK_FALSE(toast->isShown());
}

TEST_CASE_FIXTURE(ShopFixture, "the summary's reward bar rocks its gift at full progress and the coin reward "
                               "flies coins to the balance") {
    // Set before the scene loads, so the bar starts full and needs no progress animation to get
    // there.
    GameState::Default().Get<RewardProgressSavable>()->SetValue(RewardProgressBar::FullProgress);
    OnHome();
    const auto* bar = Runtime::FindObjectOfType<RewardProgressBar>(true);
    REQUIRE(bar);
    // The cast gives null for any other kind of animation, so the REQUIRE also checks which kind
    // the scene attached.
    const auto* shake = dynamic_cast<const UIShakeAnimation*>(bar->shakeAnimation.get());
    REQUIRE(shake);
    CHECK(shake->IsPlaying());
    CHECK(bar->slider()->value() == doctest::Approx(100));

    const auto* reward = Runtime::FindObjectOfType<CurrencyRewardSubpanel>(true);
    REQUIRE(reward);
    const auto* flight = dynamic_cast<const UIParticleJumpAnimation*>(reward->currencyAnimation.get());
    REQUIRE(flight);
    // The flight is not played here; these checks cover only how the scene set it up.
    CHECK(flight->particleCount == 5);
    CHECK(flight->destination->gameObject()->name == "Coin");
    // The parent is checked too, since the name Coin alone would not tell the balance's icon from
    // another object called that.
    CHECK(flight->destination->transform()->parent()->gameObject()->name == "CurrencyBar");
}
