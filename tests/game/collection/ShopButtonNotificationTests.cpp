/*
 * Checks when the badge on a shop button shows, using a ShopButtonNotification on a small
 * hand-built hierarchy. Save, collection and balance have to be in place before Build, which runs
 * the one frame in which the badge is first evaluated. One test walks a table of start conditions;
 * the other changes balance and ownership afterwards and refreshes the badge by raising
 * CollectionElementFeatured.
 */
#include <doctest/doctest.h>

#include <memory>
#include <string>

#include "CollectionScreenFixture.h"
#include "src/collection/ShopButtonNotification.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/IntVariable.h"

using namespace engine;

namespace {

struct BadgeFixture : testing::CollectionScreenFixture {
    // A shop button with its badge and a cost of 500, started as the home screen starts it.
    static ShopButtonNotification* Build(bool withCost = true) {
        GameObject* button = GameObject::Create("CollectionButton");
        GameObject* badge = GameObject::Create("Notification", button->transform());
        auto* notification = button->AddComponent<ShopButtonNotification>();
        notification->notification = badge;
        // Without a cost the pointer stays unset, and the badge is expected to stay down even at a
        // balance of 100000.
        if (withCost) {
            IntVariable* cost = AssetDatabase::Add("UnlockCost", std::make_unique<IntVariable>());
            cost->Value = 500;
            notification->currencyCost = cost;
        }
        // The badge and cost must be assigned before this frame, because the start-up evaluation
        // uses them.
        Frames(1);
        return notification;
    }
    static bool Up(const ShopButtonNotification& n) { return n.notification->activeSelf(); }
};

} // namespace

TEST_CASE_FIXTURE(BadgeFixture,
                  "the badge at start: up exactly when the balance pays the cost and a currency "
                  "character is locked") {
    struct Case {
        const char* what;
        int balance;
        int currencyLocked; // of Robot and Ninja
        bool withCollection;
        bool withCost;
        bool up;
    };
    const Case cases[] = {
        {"exactly the cost, one locked", 500, 1, true, true, true},
        {"one short", 499, 1, true, true, false},
        {"rich, every currency character owned", 100000, 0, true, true, false},
        {"rich, no collection", 100000, 2, false, true, false},
        {"rich, no cost asset", 100000, 2, true, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        // Build adds UnlockCost again in each case, so the objects and assets of the previous case
        // are dropped first.
        Runtime::Reset();
        AssetDatabase::Clear();
        backend = std::make_shared<MemoryPrefsBackend>(); // a fresh install each time
        Restart();
        if (c.withCollection) MakeCollection();
        Own("Default");
        // The reward-progress Wizard stays locked: it is never bought, so it never raises the badge.
        if (c.currencyLocked < 2) Own("Robot");
        // The two conditions nest: 2 owns neither, 1 owns Robot and leaves Ninja locked, 0 owns
        // both.
        if (c.currencyLocked < 1) Own("Ninja");
        SetCurrency(c.balance);
        ShopButtonNotification* badge = Build(c.withCost);
        CHECK(Up(*badge) == c.up);
        // CheckUnlocable looks at candidates and not at money: at 499 with Ninja locked it is true
        // while the badge is down.
        CHECK(badge->CheckUnlocable() == (c.withCollection && c.currencyLocked > 0));
    }
}

TEST_CASE_FIXTURE(BadgeFixture, "a balance change alone leaves the badge, the next featured collectible "
                                "updates it") {
    MakeCollection();
    Own("Default");
    SetCurrency(100);
    ShopButtonNotification* badge = Build();
    REQUIRE_FALSE(Up(*badge));
    SetCurrency(900);
    Frames(2);
    CHECK_FALSE(Up(*badge));
    // Default is already owned; the event serves as the trigger that makes the badge compare 900
    // with the cost of 500.
    CollectionElementFeatured::Raise(Ref<Collectible>(&Character("Default")));
    CHECK(Up(*badge));
    CHECK(badge->unlockableCollectibles.size() == 2); // Robot and Ninja
    // Buying the last ones and featuring the new character takes it down again.
    Own("Robot");
    Own("Ninja");
    CollectionElementFeatured::Raise(Ref<Collectible>(&Character("Ninja")));
    // The balance was not set again, so it is the lack of a locked currency character that takes
    // the badge down.
    CHECK_FALSE(Up(*badge));
}
