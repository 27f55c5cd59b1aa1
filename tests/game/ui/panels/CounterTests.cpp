// Counters and progress bars: counting, interleaved sets and what hidden ones do.
#include <doctest/doctest.h>

#include <string>

#include "PanelFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/events/ComboMultiplierChanged.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/ScoreAdded.h"
#include "src/ui/panels/ComboMultiplierCounter.h"
#include "src/ui/panels/Counter.h"
#include "src/ui/panels/ProgressBar.h"
#include "src/ui/panels/ScoreCounter.h"

using namespace engine;
using testing::PanelFixture;

namespace {

// The label, with its format already set, is in place before T goes on last, so the component
// finds a complete object. Everything is built while the ConstructionScope is alive. T defaults to
// Counter; the score test passes ScoreCounter to get the same object with another component.
template <class T = Counter> T* MakeCounter(const char* format, Transform* parent = nullptr) {
    Runtime::ConstructionScope scope;
    auto* object = GameObject::Create("Counter", parent);
    object->AddComponent<RectTransform>();
    auto* label = GameObject::Create("Label", object->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->text = format;
    return object->AddComponent<T>();
}

// Makes the protected end hook visible as a number, so a test can tell a Set that ended at once
// from one still gliding.
class CountingBar : public ProgressBar {
public:
    int finished = 0;

protected:
    void OnAnimationFinished() override { ++finished; }
};

// The slider goes on before the bar, and the optional counter sits on the label object itself, not
// on its parent as in MakeCounter. The bar is added last, when both can be found.
CountingBar* MakeBar(bool withCounter) {
    Runtime::ConstructionScope scope;
    auto* object = GameObject::Create("Bar");
    object->AddComponent<RectTransform>();
    object->AddComponent<Slider>();
    if (withCounter) {
        auto* label = GameObject::Create("Label", object->transform());
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->text = "{0}";
        label->AddComponent<Counter>();
    }
    return object->AddComponent<CountingBar>();
}

const std::string& Shown(const Counter& c) {
    return c.label()->text;
}

} // namespace

TEST_CASE_FIXTURE(PanelFixture,
                  "a counter counts to its value with a pop and fills every {0} of its format") {
    Counter* counter = MakeCounter("{0} coins ({0})");
    Frames(1);
    counter->Initialize(3);
    CHECK(Shown(*counter) == "3 coins (3)");
    // CurrentValue is the target and changes inside Set, while AnimatedValue follows over the next
    // frames. That is why 13 is expected here before a frame has run.
    counter->Set(13);
    CHECK(counter->CurrentValue() == 13);
    // At 0.15 s the pop is near its peak and the number is strictly between 3 and 13. At 0.55 s
    // the text is final, and at 0.75 s the scale is back to 1.
    RunFor(0.15);
    const float popped = counter->label()->transform()->localScale().x;
    CHECK(popped == doctest::Approx(Counter::PopScale).epsilon(0.02));
    CHECK(counter->AnimatedValue() > 3);
    CHECK(counter->AnimatedValue() < 13);
    RunFor(0.4);
    CHECK(Shown(*counter) == "13 coins (13)");
    RunFor(0.2);
    CHECK(counter->label()->transform()->localScale().x == doctest::Approx(1));
}

TEST_CASE_FIXTURE(PanelFixture, "Set and Initialize interleavings") {
    Counter* counter = MakeCounter("{0}");
    Frames(1);
    counter->Initialize(0);

    SUBCASE("a second Set counts on from the value shown at that moment") {
        counter->Set(100);
        RunFor(0.25);
        const int shownThen = counter->AnimatedValue();
        // Both bounds are required because the checks after the second Set mean something only if
        // the first count was caught on its way.
        REQUIRE(shownThen > 0);
        REQUIRE(shownThen < 100);
        counter->Set(10);
        Frames(1);
        // From the shown value toward 10, not from 100 and not from 0.
        CHECK(counter->AnimatedValue() <= shownThen);
        // A count restarted from 0 would be below 10 on its first frame, and one restarted from
        // 100 would be above shownThen.
        CHECK(counter->AnimatedValue() >= 10);
        RunFor(0.6);
        CHECK(Shown(*counter) == "10");
    }
    SUBCASE("Initialize during a count shows its value at once and leaves nothing running") {
        counter->Set(100);
        RunFor(0.1);
        // No frame runs between this call and the next two checks, so the text and the scale must
        // both be put right inside Initialize. The check a second later would catch a leftover
        // tween still writing numbers toward 100.
        counter->Initialize(7);
        CHECK(Shown(*counter) == "7");
        CHECK(counter->label()->transform()->localScale().x == doctest::Approx(1));
        RunFor(1);
        CHECK(Shown(*counter) == "7");
    }
    SUBCASE("Set to the value it holds writes at once and starts nothing") {
        // The counter already holds 0, so its text would read "0" even if Set did nothing.
        // Spoiling the text first proves that Set writes it again.
        counter->label()->text = "scribbled";
        counter->Set(0);
        CHECK(Shown(*counter) == "0");
        CHECK(Tweens::ActiveCount() == 0);
    }
    SUBCASE("a hidden counter changes at once") {
        // Hidden here means the object is inactive. Set must then write the final text itself and
        // start no tween.
        counter->gameObject()->SetActive(false);
        counter->Set(42);
        CHECK(Shown(*counter) == "42");
        CHECK(Tweens::ActiveCount() == 0);
    }
}

TEST_CASE_FIXTURE(PanelFixture, "the score counter resets at every level start and counts to each total") {
    auto* score = MakeCounter<ScoreCounter>("{0}");
    Frames(1);
    ScoreAdded::Raise(1, 5, Vector3::Zero());
    RunFor(0.7);
    CHECK(Shown(*score) == "5");
    // The second argument is the total the counter goes to, here from 5 to 9. The level start
    // arrives while that count is pending, so 0 must replace it at once and still stand a second
    // later.
    ScoreAdded::Raise(1, 9, Vector3::Zero());
    LevelStarted::Raise(0, 0, 0.0f);
    CHECK(Shown(*score) == "0");
    RunFor(1);
    CHECK(Shown(*score) == "0");
}

TEST_CASE_FIXTURE(PanelFixture,
                  "the combo counter shows only multipliers above 1 and hides at every level start") {
    GameObject* holder = nullptr;
    Counter* counter = nullptr;
    ComboMultiplierCounter* combo = nullptr;
    {
        // The inner block ends the scope before the first frame. The counter is made as a child
        // before the combo component is added, and counter() is expected to return that child.
        Runtime::ConstructionScope scope;
        holder = GameObject::Create("Combo");
        holder->AddComponent<RectTransform>();
        counter = MakeCounter("x{0}", holder->transform());
        combo = holder->AddComponent<ComboMultiplierCounter>();
    }
    Frames(1);
    CHECK(combo->counter() == counter);
    ComboMultiplierChanged::Raise(3);
    CHECK(holder->activeSelf());
    ComboMultiplierChanged::Raise(1);
    CHECK_FALSE(holder->activeSelf());
    // Raising 4 turns the holder back on, so the level start has something to hide. The text must
    // also drop to x0 even though it is no longer visible.
    ComboMultiplierChanged::Raise(4);
    LevelStarted::Raise(0, 0, 0.0f);
    CHECK_FALSE(holder->activeSelf());
    CHECK(Shown(*counter) == "x0");
}

TEST_CASE_FIXTURE(
    PanelFixture,
    "a bar glides to its value; every Set ends in OnAnimationFinished, even one that does not move") {
    CountingBar* bar = MakeBar(true);
    Frames(1);
    bar->Initialize(0);
    // The bar already stands at 0, so the hook runs inside Set and the count is 1 with no frame in
    // between.
    bar->Set(0);
    CHECK(bar->finished == 1);
    bar->Set(0.8f);
    // A Set that has to move leaves the count alone until the glide is over: still 1 here, 2 after
    // 0.55 s.
    CHECK(bar->finished == 1);
    RunFor(0.25);
    CHECK(bar->slider()->value() > 0);
    CHECK(bar->slider()->value() < 0.8f);
    RunFor(0.3);
    CHECK(bar->finished == 2);
    CHECK(bar->slider()->value() == doctest::Approx(0.8f));
    bar->Set(0.8f);
    CHECK(bar->finished == 3);

    SUBCASE("the counter below shows the value truncated") {
        // The maximum is raised first so that the slider can hold 7.9. The counter then reads 7,
        // where rounding would give 8.
        bar->slider()->SetMaxValue(10);
        bar->Set(7.9f);
        RunFor(0.7);
        CHECK(Shown(*bar->counter()) == "7");
    }
    SUBCASE("a hidden bar jumps and still reports the end") {
        // Three ends were counted above, so the jump makes it 4, again without a frame. The slider
        // must hold 0.3 at that same moment.
        bar->gameObject()->SetActive(false);
        bar->Set(0.3f);
        CHECK(bar->finished == 4);
        CHECK(bar->slider()->value() == doctest::Approx(0.3f));
    }
}
