/*
 * Follows the toast that announces an unlock through its show, its wait and its hide. Each test
 * raises the unlock event, moves time on to just before and just after the moment the hide is due,
 * and reads the toast's state.
 */
#include <doctest/doctest.h>

#include "../ui/panels/PanelFixture.h"
#include "engine/ui/Text.h"
#include "src/collection/CollectibleUnlockedToast.h"
#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/types/Collectible.h"

using namespace engine;

namespace {

struct ToastFixture : testing::PanelFixture {
    CollectibleUnlockedToast* toast = MakePanel<CollectibleUnlockedToast>("CollectibleUnlockedToast");
    Collectible* robot = Make("Robot");
    Collectible* ninja = Make("Ninja");

    ToastFixture() {
        toast->nameText = GameObject::Create("Name")->AddComponent<Text>();
        Frames(1); // the hide at start
    }
    static Collectible* Make(const char* id) {
        auto* collectible = GameObject::Create(id)->AddComponent<Collectible>();
        collectible->id = id;
        collectible->type = CollectibleType::Currency;
        return collectible;
    }
    // Raises the event directly, so no savable and no ownership are involved.
    static void Unlocked(Collectible* c) { CollectibleUnlocked::Raise(Ref<Collectible>(c)); }
    bool ContentUp() const { return toast->content->gameObject()->activeSelf(); }
};

// The show animation is the panel's default.
constexpr double ShowSeconds = Panel::DefaultAnimationDuration;
// The slack on either side of a due time: the checks fall 0.1 s before it and, after a run of
// twice the margin, 0.1 s past it.
constexpr double Margin = 0.1;

} // namespace

TEST_CASE_FIXTURE(ToastFixture, "an unlock shows the toast with the id and hides showDuration after its show "
                                "completed") {
    REQUIRE_FALSE(ContentUp());
    Unlocked(robot);
    CHECK(toast->isShown());
    CHECK(toast->nameText->text == "Robot");
    RunFor(ShowSeconds + CollectibleUnlockedToast::DefaultShowDuration - Margin);
    CHECK(toast->isShown());
    RunFor(2 * Margin);
    CHECK_FALSE(toast->isShown());
    // isShown turns false when the hide begins, while the content stays active until the hide
    // animation has finished.
    RunFor(ShowSeconds);
    CHECK_FALSE(ContentUp());
}

TEST_CASE_FIXTURE(ToastFixture, "a second unlock while the toast is up keeps it up until showDuration after "
                                "its own show completed") {
    // The later case comes after the first show's hide was due, while the second show still grows in.
    for (double second : {1.0, 3.1}) {
        CAPTURE(second);
        Unlocked(robot);
        RunFor(second);
        Unlocked(ninja);
        CHECK(toast->nameText->text == "Ninja");
        // Counted from the second unlock, so a hide left over from the first one would show up as
        // a toast that closes too early.
        const double hideDue = ShowSeconds + CollectibleUnlockedToast::DefaultShowDuration;
        RunFor(hideDue - Margin);
        CHECK(toast->isShown());
        RunFor(2 * Margin);
        CHECK_FALSE(toast->isShown());
        RunFor(1); // settled before the next case
    }
}
