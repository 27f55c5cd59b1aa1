/*
 * Exercises the paid random unlock from its price to the stored prize. The tests set up a
 * collection, ownership and a balance, build the button, call Unlock and follow the result through
 * event logs. With a sole candidate the grant happens inside the call; with two or more the price
 * is taken at once and frames must be run until the roulette ends in the grant. Other cases cover
 * the jump list, seeding, flushes to storage and the button without a collection.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CollectionScreenFixture.h"
#include "UnlockLog.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"

using namespace engine;
using testing::CollectionScreenFixture;
using testing::FeaturedLog;

namespace {

// Frame length in seconds at 60 frames per second, so a roulette of 4 s takes about 240 frames.
constexpr double Step = 1.0 / 60.0;

// Six characters are for currency and four for reward progress. With Default owned that leaves
// five to draw from and five that count towards the price.
std::vector<testing::CharacterEntry> TenWithSixForCurrency() {
    using T = CollectibleType;
    return {{"Default", T::Currency},      {"Robot", T::Currency},        {"Ninja", T::Currency},
            {"Pirate", T::Currency},       {"Chef", T::Currency},         {"Cowboy", T::Currency},
            {"Wizard", T::RewardProgress}, {"Knight", T::RewardProgress}, {"Alien", T::RewardProgress},
            {"Ghost", T::RewardProgress}};
}

// Default owned, Robot and Ninja to draw from, and the 1000 the first draw costs.
UnlockRandomCollectibleButton* OpenWithTwoCandidates(CollectionScreenFixture& f) {
    f.MakeCollection({{"Default", CollectibleType::Currency},
                      {"Robot", CollectibleType::Currency},
                      {"Ninja", CollectibleType::Currency}});
    CollectionScreenFixture::Own("Default");
    CollectionScreenFixture::SetCurrency(1000);
    return CollectionScreenFixture::BuildUnlockButton();
}

} // namespace

TEST_CASE_FIXTURE(CollectionScreenFixture, "the price counts every collectible that is not a currency "
                                           "candidate and rises by 250 per grant") {
    MakeCollection(TenWithSixForCurrency());
    Own("Default");
    SetCurrency(5000);
    UnlockRandomCollectibleButton* unlock = BuildUnlockButton();
    CHECK(unlock->unlockableCollectibles.size() == 5);
    // Default is owned and the four reward-progress characters count although they are locked: 1 +
    // 4 = 5. The price is then 1000 + (5 - 1) x 250 = 2000.
    CHECK(unlock->unlockedItems == 5);
    CHECK(unlock->currencyCost == 2000);
    CHECK(unlock->currencyCostLabel->text == "2000");
    // Naming the collectible grants it without a roulette: no frame is run before the checks. The
    // count goes from 5 to 6, so the price becomes 1000 + 5 x 250 = 2250.
    unlock->Unlock(unlock->unlockableCollectibles.front().get());
    CHECK(unlock->currencyCost == 2250);
    CHECK(unlock->unlockableCollectibles.size() == 4);
}

TEST_CASE_FIXTURE(CollectionScreenFixture, "the button is interactable only with a candidate and the price "
                                           "in hand, and follows the balance") {
    MakeCollection({{"Default", CollectibleType::Currency}, {"Robot", CollectibleType::Currency}});
    Own("Default");
    SetCurrency(999);
    UnlockRandomCollectibleButton* unlock = BuildUnlockButton();
    // The balances 999 and 1000 are chosen to lie on either side of this price, so the rest means
    // nothing if it differs.
    REQUIRE(unlock->currencyCost == 1000);
    CHECK_FALSE(unlock->button->interactable);
    CHECK(unlock->inactiveOverlay->gameObject()->activeSelf());
    SetCurrency(1000);
    CHECK(unlock->button->interactable);
    CHECK_FALSE(unlock->inactiveOverlay->gameObject()->activeSelf());

    // A grant that leaves the balance below the new price turns it off at once.
    unlock->Unlock();
    CHECK(Currency() == 0);
    // Far more than the next price, so that the missing candidate is the one reason left for the
    // button to be off.
    SetCurrency(100000);
    // No candidate left: off whatever the balance.
    CHECK(unlock->unlockableCollectibles.empty());
    CHECK_FALSE(unlock->button->interactable);
    CHECK(unlock->inactiveOverlay->gameObject()->activeSelf());
}

TEST_CASE_FIXTURE(CollectionScreenFixture,
                  "a sole candidate is granted in the same frame, without roulette") {
    MakeCollection({{"Default", CollectibleType::Currency}, {"Robot", CollectibleType::Currency}});
    Own("Default");
    SetCurrency(1500);
    UnlockRandomCollectibleButton* unlock = BuildUnlockButton();
    // Both logs must be listening before Unlock, since the events are delivered inside the call.
    testing::UnlockLog unlocked;
    FeaturedLog featured;
    unlock->Unlock();
    CHECK(Currency() == 500);
    CHECK(unlocked.ids == std::vector<std::string>{"Robot"});
    CHECK(featured.ids == std::vector<std::string>{"Robot"});
    // The flag is static and so shared by all buttons; left set, it would outlast this one.
    CHECK_FALSE(UnlockRandomCollectibleButton::isBlock);
    CHECK_FALSE(unlock->inputBlocker->gameObject()->activeSelf());
    CHECK(unlock->currencyCost == 1250);
    // Two reasons hold it off here: 500 is below the new price of 1250, and no candidate is left.
    CHECK_FALSE(unlock->button->interactable);
}

TEST_CASE_FIXTURE(CollectionScreenFixture,
                  "with two candidates the roulette hops 20 times over 4 seconds with "
                  "quadratic gaps, alternating within each cycle, then grants one") {
    UnlockRandomCollectibleButton* unlock = OpenWithTwoCandidates(*this);
    testing::UnlockLog unlocked;
    FeaturedLog featured;
    // The game time of every hop, measured by the frames that passed before it was delivered.
    std::vector<double> hopTimes;
    unlock->Unlock();
    CHECK(Currency() == 0); // taken before the roulette
    CHECK(UnlockRandomCollectibleButton::isBlock);
    CHECK(unlock->inputBlocker->gameObject()->activeSelf());
    double elapsed = 0;
    // The first hop is shown within Unlock itself, so whatever is logged by now gets time 0.
    hopTimes.assign(featured.ids.size(), 0);
    // The limit of 6 s ends the loop if the grant never comes; the REQUIRE below then reports it.
    while (unlocked.ids.empty() && elapsed < 6) {
        Frames(1, Step);
        elapsed += Step;
        // Growing the vector stamps the new entries with the current time and leaves earlier ones
        // alone. The cap of 20 keeps the grant, which is the 21st featured id, out of the hop
        // times.
        hopTimes.resize(std::min<std::size_t>(featured.ids.size(), 20), elapsed);
    }
    REQUIRE(unlocked.ids.size() == 1);
    // Time advances in whole frames, so the end may miss 4 s by a frame plus rounding.
    CHECK(std::abs(elapsed - 4) <= 1.5 * Step);
    REQUIRE(featured.ids.size() == 21); // 20 hops and the grant
    // Two candidates make cycles of two, so ids 0 and 1 must differ, as must 2 and 3. Nothing is
    // asked across a border: ids 1 and 2 may be the same.
    for (std::size_t i = 0; i < 20; i += 2) {
        CAPTURE(i);
        CHECK(featured.ids[i] != featured.ids[i + 1]);
        CHECK(std::set<std::string>{featured.ids[i], featured.ids[i + 1]} ==
              std::set<std::string>{"Robot", "Ninja"});
    }
    // Hop i shows, then waits until (i / 19)^2 x 4 s; so hop i + 1 comes at that time (the zero
    // first wait still lasts one frame) and the grant after the last wait, at 4 s.
    CHECK(hopTimes[0] == 0);
    CHECK(hopTimes[1] == doctest::Approx(Step));
    for (std::size_t i = 2; i < 20; ++i) {
        CAPTURE(i);
        // For i = 2 this is (1 / 19)^2 x 4 = 0.011 s, less than a frame; for i = 19 it is (18 /
        // 19)^2 x 4 = 3.59 s.
        const double target = std::pow(static_cast<double>(i - 1) / 19.0, 2) * 4.0;
        CHECK(hopTimes[i] >= target - 1e-6);
        // Early targets lie closer together than frames, so a hop may also be late because the one
        // before it was. Hop 2 has its target at 0.011 s, but hop 1 came at 0.017 s, which moves
        // the limit to 0.033 s. The 1e-6 absorbs rounding in the summed steps.
        CHECK(hopTimes[i] <= std::max(target, hopTimes[i - 1]) + Step + 1e-6);
    }
    CHECK(featured.ids.back() == unlocked.ids.front());
    CHECK_FALSE(UnlockRandomCollectibleButton::isBlock);
    CHECK_FALSE(unlock->inputBlocker->gameObject()->activeSelf());
}

TEST_CASE("the jump list holds every candidate once per cycle, each refill costing one pass") {
    struct Case {
        int candidates;
        std::size_t expected;
    };
    // The sizes fit a budget of 30 passes in which a refill takes one pass and each jump another.
    // Two candidates use 3 passes per cycle, giving 10 cycles and 20 jumps; five use 6, giving 5
    // cycles and 25 jumps. With 29 or 40 a single refill leaves 29 passes for jumps.
    for (Case c : {Case{2, 20}, Case{5, 25}, Case{29, 29}, Case{40, 29}}) {
        CAPTURE(c.candidates);
        testing::EngineFixture engineScope;
        UnlockRandomCollectibleButton* unlock =
            GameObject::Create("Unlock")->AddComponent<UnlockRandomCollectibleButton>();
        for (int i = 0; i < c.candidates; ++i) {
            auto* item = GameObject::Create("C")->AddComponent<Collectible>();
            item->id = std::to_string(i);
            unlock->unlockableCollectibles.emplace_back(item);
        }
        const std::vector<Ref<Collectible>> jumps = unlock->GenerateJumps();
        CHECK(jumps.size() == c.expected);
        const std::size_t cycle = static_cast<std::size_t>(c.candidates);
        for (std::size_t start = 0; start < jumps.size(); start += cycle) {
            std::set<Collectible*> seen;
            for (std::size_t i = start; i < std::min(jumps.size(), start + cycle); ++i)
                seen.insert(jumps[i].get());
            // The last window may be cut short: 40 candidates give one window of 29 jumps, which
            // must still all differ.
            CHECK(seen.size() == std::min(cycle, jumps.size() - start));
        }
    }
}

TEST_CASE_FIXTURE(CollectionScreenFixture, "the same seed unlocks the same character, whatever the roulette "
                                           "showed last") {
    MakeCollection(TenWithSixForCurrency());
    Own("Default");
    auto unlockWithSeed = [this](std::uint64_t seed) {
        // A fresh save each time: only the seed is the same.
        backend = std::make_shared<MemoryPrefsBackend>();
        // The restart has to follow the swap of the backend, so that the state is loaded from the
        // empty store and the last prize is locked again.
        Restart();
        Own("Default");
        // Exactly the first price for this collection, as five of its collectibles count towards
        // it.
        SetCurrency(2000);
        UnlockRandomCollectibleButton* unlock = BuildUnlockButton();
        // Seeded after the button is built, so that random numbers used during set-up cannot shift
        // the draw.
        Random::InitState(seed);
        testing::UnlockLog unlocked;
        unlock->Unlock();
        // 300 frames are 5 s, enough for the roulette of 4 s to end.
        Frames(300, Step);
        REQUIRE(unlocked.ids.size() == 1);
        // The old button must be gone before the next call builds another, or two would react to
        // the same events.
        Destroy(unlock->gameObject());
        Frames(1);
        return unlocked.ids.front();
    };
    const std::string first = unlockWithSeed(7);
    CHECK(unlockWithSeed(7) == first);
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
        seen.insert(unlockWithSeed(seed));
    // Twelve seeds over five candidates; the check asks for some variation and says nothing about
    // an even spread.
    CHECK(seen.size() > 1); // the draw does vary with the seed
}

TEST_CASE_FIXTURE(CollectionScreenFixture,
                  "an unlock reaches storage whole: price and prize in one flush, or "
                  "the price alone before a roulette and the prize in one after") {
    // Restarting discards what was held in memory alone, so the values read afterwards come from
    // the backend, as they would after the process was killed.
    auto storedAfterKill = [this](const char* id) {
        Restart();
        CHECK(GameState::Default().Get<CollectionSavable>()->IsUnlocked(id));
        CHECK(GameState::Default().Get<LastUnlockedCollectibleSavable>()->value() == id);
    };
    SUBCASE("a sole candidate") {
        MakeCollection({{"Default", CollectibleType::Currency}, {"Robot", CollectibleType::Currency}});
        Own("Default");
        SetCurrency(1500);
        UnlockRandomCollectibleButton* unlock = BuildUnlockButton();
        // Counted after set-up, so that writes made by Own and SetCurrency do not enter the
        // difference.
        const int flushes = Flushes();
        unlock->Unlock();
        CHECK(Flushes() == flushes + 1);
        CHECK(AllFlushed());
        storedAfterKill("Robot");
        CHECK(Currency() == 500);
    }
    SUBCASE("a roulette") {
        UnlockRandomCollectibleButton* unlock = OpenWithTwoCandidates(*this);
        testing::UnlockLog unlocked;
        const int flushes = Flushes();
        unlock->Unlock();
        // No frame has run yet, so this flush carries the price without a prize. A kill during the
        // roulette would find the balance already reduced.
        CHECK(Flushes() == flushes + 1);
        CHECK(AllFlushed());
        // At most 360 frames, or 6 s, so a roulette that never ends fails the REQUIRE instead of
        // hanging the test.
        for (int frame = 0; frame < 360 && unlocked.ids.empty(); ++frame)
            Frames(1, Step);
        REQUIRE(unlocked.ids.size() == 1);
        // The hops in between must not flush: the second and last flush belongs to the grant.
        CHECK(Flushes() == flushes + 2);
        CHECK(AllFlushed());
        storedAfterKill(unlocked.ids.front().c_str());
        CHECK(Currency() == 0);
    }
}

TEST_CASE_FIXTURE(CollectionScreenFixture, "without a collection the button hides itself") {
    // MakeCollection is left out on purpose; the button has to cope with its absence while it is
    // being built.
    UnlockRandomCollectibleButton* unlock = BuildUnlockButton();
    CHECK_FALSE(unlock->gameObject()->activeSelf());
}
