// The UI animations: shake and rotate on unscaled time, composites, plays in turn and the particle
// jump of coins from one UI point to another.
#include <doctest/doctest.h>

#include <cmath>
#include <vector>

#include "../panels/PanelFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "src/core/events/VibrationRequested.h"
#include "src/ui/meta/UICompositeAnimation.h"
#include "src/ui/meta/UIParticleJumpAnimation.h"
#include "src/ui/meta/UIRotateAnimation.h"
#include "src/ui/meta/UIRoundRobinAnimation.h"
#include "src/ui/meta/UIShakeAnimation.h"

using namespace engine;
using testing::PanelFixture;

namespace {

// Steps that add up exactly, so the turning points and arrivals fall on frame boundaries.
constexpr double Step = 1.0 / 16.0;

// Calls the base class before counting, so IsPlaying still tells the real state next to the
// numbers of calls.
class RecordingAnimation : public UIAnimation {
public:
    int plays = 0, stops = 0;
    void Play() override {
        UIAnimation::Play();
        ++plays;
    }
    void Stop() override {
        UIAnimation::Stop();
        ++stops;
    }
};

// Counts haptic requests by kind while it lives. The counters are static and the constructor
// clears them, so use one object at a time.
struct Ticks {
    static inline int light = 0, other = 0;
    static void On(const VibrationRequested& e) {
        (e.VibrationType == VibrationType::LightImpact ? light : other)++;
    }
    Ticks() {
        light = other = 0;
        VibrationRequested::AddListener<&Ticks::On>();
    }
    ~Ticks() { VibrationRequested::RemoveListener<&Ticks::On>(); }
};

// The game paused by its time scale: only unscaled time moves the animations.
struct AnimationFixture : PanelFixture {
    // Time::timeScale is global, so the destructor puts it back to 1; otherwise scaled time would
    // stand still in the tests that follow.
    AnimationFixture() { Time::timeScale = 0; }
    ~AnimationFixture() { Time::timeScale = 1; }
};

// Compares orientations rather than numbers, so -30 and 330 degrees count as the same and the sign
// of the result says nothing.
float AngleTo(const Transform& t, float zDegrees) {
    return Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, zDegrees));
}

RectTransform* ScreenPoint(const char* name, Vector2 pixels) {
    auto* rect = GameObject::Create(name)->AddComponent<RectTransform>();
    rect->SetScreenPivot(pixels);
    return rect;
}

// The function runs for each coin that is made, so every particle gets its own object with its own
// image.
Prefab<RectTransform> Coin() {
    return {"Coin", [] {
                auto* rect = GameObject::Create("Coin")->AddComponent<RectTransform>();
                rect->gameObject()->AddComponent<Image>();
                return rect;
            }};
}

// A jump from (100, 100) to (500, 900). Coin i leaves at i * 0.125 s and flies for 0.5 s, so coin
// 0 lands at 0.5 s, coin 1 at 0.625 s and coin 2 at 0.75 s. The checks on time below follow from
// these numbers.
struct Jump {
    RectTransform* source = ScreenPoint("Source", {100, 100});
    RectTransform* destination = ScreenPoint("Destination", {500, 900});
    UIParticleJumpAnimation* jump = nullptr;

    Jump(int count, bool vibrations) {
        // The prefab and the count are assigned only after AddComponent, yet the particles are
        // made from them. The scope holds the component back until all fields are set.
        Runtime::ConstructionScope scope;
        jump = GameObject::Create("Jump")->AddComponent<UIParticleJumpAnimation>();
        jump->gameObject()->AddComponent<RectTransform>();
        jump->particlePrefab = Coin();
        jump->particleCount = count;
        jump->source = source;
        jump->destination = destination;
        // Both times are whole numbers of steps, 2 and 8 sixteenths, so departures and landings
        // fall exactly on a frame.
        jump->interval = 0.125f;
        jump->duration = 0.5f;
        jump->vibrationsEnabled = vibrations;
    }
    RectTransform& Particle(int i) const { return *jump->Particles()[static_cast<std::size_t>(i)].get(); }
    static float Scale(const RectTransform& r) { return r.transform()->localScale().x; }
    static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

} // namespace

TEST_CASE_FIXTURE(AnimationFixture,
                  "a shake swings between the limits with a period of 2 s, on unscaled time") {
    auto* shake = GameObject::Create("Icon")->AddComponent<UIShakeAnimation>();
    // At 60 degrees per second the icon needs 0.5 s to reach 30, 1 s to swing across to -30 and
    // 0.5 s to return to upright, which gives the period of 2 s.
    shake->speed = 60;
    shake->limit = 30;
    shake->autoPlay = true;
    Frames(1, 0); // Start plays it
    struct Case {
        double at;
        float angle;
    };
    // The times in the table count from the start, so each pass runs only the difference: from 0.5
    // to 1.0 it runs 0.5 s.
    double elapsed = 0;
    for (Case c :
         {Case{0.25, 15}, Case{0.5, 30}, Case{1.0, 0}, Case{1.5, -30}, Case{2.0, 0}, Case{2.5, 30}}) {
        CAPTURE(c.at);
        RunFor(c.at - elapsed, Step);
        elapsed = c.at;
        CHECK(shake->CurrentRotation() == doctest::Approx(c.angle));
        CHECK(AngleTo(*shake->transform(), c.angle) < 0.01f);
    }
    shake->Stop();
    CHECK(shake->CurrentRotation() == 0);
    CHECK(AngleTo(*shake->transform(), 0) < 0.01f);
    // Time goes on after the stop, and the icon must stay upright.
    RunFor(0.5, Step);
    CHECK(AngleTo(*shake->transform(), 0) < 0.01f);
    // Played again it starts from upright.
    shake->Play();
    RunFor(0.25, Step);
    CHECK(shake->CurrentRotation() == doctest::Approx(15));
}

TEST_CASE_FIXTURE(AnimationFixture, "a rotation spins while playing and keeps its angle across a stop") {
    auto* spin = GameObject::Create("Icon")->AddComponent<UIRotateAnimation>();
    spin->speed = 90;
    Frames(1, 0); // not autoPlay: Start stops it
    RunFor(0.5, Step);
    CHECK(spin->CurrentRotation() == 0);
    spin->Play();
    RunFor(1.0, Step);
    CHECK(AngleTo(*spin->transform(), 90) < 0.01f);
    spin->Stop();
    RunFor(1.0, Step);
    // Unlike the shake, which returns to upright, a stopped rotation stays where it was.
    CHECK(AngleTo(*spin->transform(), 90) < 0.01f);
    spin->Play();
    RunFor(0.5, Step);
    // The 90 degrees kept from before plus 0.5 s at 90 degrees per second give 135.
    CHECK(spin->CurrentRotation() == doctest::Approx(135));
}

TEST_CASE_FIXTURE(PanelFixture, "an animation plays at start only with autoPlay, else it is stopped") {
    RecordingAnimation* on = GameObject::Create("On")->AddComponent<RecordingAnimation>();
    RecordingAnimation* off = GameObject::Create("Off")->AddComponent<RecordingAnimation>();
    // Set after the component is added but before the first frame, which is when Start reads it.
    on->autoPlay = true;
    Frames(1);
    CHECK((on->plays == 1 && on->stops == 0 && on->IsPlaying()));
    CHECK((off->plays == 0 && off->stops == 1 && !off->IsPlaying()));
}

TEST_CASE_FIXTURE(PanelFixture,
                  "a composite drives every animation below it, inactive ones included, not itself") {
    UICompositeAnimation* composite = nullptr;
    RecordingAnimation *own = nullptr, *hidden = nullptr, *deep = nullptr;
    {
        // The composite gathers its animations when the scope closes, so the whole tree has to be
        // built inside it.
        Runtime::ConstructionScope scope;
        GameObject* root = GameObject::Create("Root");
        composite = root->AddComponent<UICompositeAnimation>();
        own = root->AddComponent<RecordingAnimation>();
        GameObject* child = GameObject::Create("Hidden", root->transform());
        hidden = child->AddComponent<RecordingAnimation>();
        deep = GameObject::Create("Deep", child->transform())->AddComponent<RecordingAnimation>();
        // Makes Deep inactive in the hierarchy too, so two of the three animations are collected
        // from inactive objects.
        child->SetActive(false);
    }
    // The order is the composite's own object first, then each child before its own children. The
    // composite must not be in the list, or its Play would call itself without end.
    REQUIRE(composite->Animations().size() == 3);
    CHECK(composite->Animations()[0] == own);
    CHECK(composite->Animations()[1] == hidden);
    CHECK(composite->Animations()[2] == deep);
    composite->Play();
    for (auto* a : {own, hidden, deep})
        CHECK((a->plays == 1 && a->IsPlaying()));
    composite->Stop();
    for (auto* a : {own, hidden, deep})
        CHECK(!a->IsPlaying());
}

TEST_CASE_FIXTURE(PanelFixture, "plays in turn go to the next animation each time and wrap round") {
    UIRoundRobinAnimation* turns = nullptr;
    std::vector<RecordingAnimation*> flights;
    {
        Runtime::ConstructionScope scope;
        GameObject* root = GameObject::Create("Turns");
        turns = root->AddComponent<UIRoundRobinAnimation>();
        for (const char* name : {"A", "B", "C"})
            flights.push_back(
                GameObject::Create(name, root->transform())->AddComponent<RecordingAnimation>());
    }
    // Four plays over three animations go A, B, C, A, so A has played twice and B is next.
    for (int i = 0; i < 4; ++i)
        turns->Play();
    CHECK(flights[0]->plays == 2);
    CHECK(flights[1]->plays == 1);
    CHECK(flights[2]->plays == 1);
    // An animation destroyed since is skipped over without stopping the turns.
    DestroyImmediate(flights[1]->gameObject());
    // The first of these two plays falls on the destroyed B and plays nothing, and the second
    // reaches C. A therefore stays at 2. Do not touch flights[1] from here on.
    turns->Play();
    turns->Play();
    CHECK(flights[2]->plays == 2);
    CHECK(flights[0]->plays == 2);
}

TEST_CASE_FIXTURE(AnimationFixture,
                  "a particle jump flies each coin from the source to the destination, interval apart") {
    Ticks ticks;
    Jump j(3, true);
    REQUIRE(j.jump->Particles().size() == 3);
    for (int i = 0; i < 3; ++i)
        CHECK(Jump::Scale(j.Particle(i)) == 0);
    j.jump->Play();
    // After one step of 0.0625 s only coin 0 is on its way. A coin that waits has scale 0 and
    // stays at the source.
    RunFor(Step, Step);
    CHECK(Jump::Scale(j.Particle(0)) > 1);
    CHECK(Jump::Distance(j.Particle(0).screenPivot(), {100, 100}) > 1);
    CHECK(Jump::Scale(j.Particle(1)) == 0); // it leaves at 0.125 s
    CHECK(Jump::Distance(j.Particle(1).screenPivot(), {100, 100}) < 0.01f);
    // Brings the time to 0.25 s, half of the 0.5 s flight of coin 0, where its scale is largest.
    RunFor(0.25 - Step, Step);
    CHECK(Jump::Scale(j.Particle(0)) == doctest::Approx(2)); // half way: grown to rescale
    // Now at 0.5 s: coin 0 has landed, ticked and shrunk to nothing, coin 1 is still due at 0.625
    // s, and coin 2 is half way.
    RunFor(0.25, Step);
    CHECK(ticks.light == 1);
    CHECK(Jump::Scale(j.Particle(0)) == 0);
    CHECK(Jump::Distance(j.Particle(0).screenPivot(), {500, 900}) < 0.5f);
    CHECK(Jump::Scale(j.Particle(2)) > 0);
    // At 0.75 s the last coin lands, 0.25 s after the first, and the jump is over.
    RunFor(0.25, Step);
    CHECK(ticks.light == 3);
    CHECK(ticks.other == 0);
    CHECK_FALSE(j.jump->IsJumping());
    for (int i = 0; i < 3; ++i)
        CHECK(Jump::Scale(j.Particle(i)) == 0);
}

TEST_CASE_FIXTURE(AnimationFixture, "a particle jump ticks once per coin only with vibrations on") {
    struct Case {
        int count;
        bool vibrations;
        int ticks;
    };
    for (Case c : {Case{0, true, 0}, Case{3, false, 0}, Case{3, true, 3}, Case{1, true, 1}}) {
        CAPTURE(c.count);
        CAPTURE(c.vibrations);
        Ticks ticks;
        Jump j(c.count, c.vibrations);
        CHECK(j.jump->Particles().size() == static_cast<std::size_t>(c.count));
        j.jump->Play();
        CHECK(j.jump->IsJumping() == (c.count > 0));
        // Longer than the 0.75 s that three coins need, so a missing tick is not merely a late
        // one.
        RunFor(1.5, Step);
        CHECK(ticks.light == c.ticks);
        // Clears the objects of this case before the next one builds its own. The pointers in j
        // must not be used afterwards.
        Runtime::Reset();
    }
}

TEST_CASE_FIXTURE(AnimationFixture, "playing a jump again mid-flight starts it over from the source") {
    Ticks ticks;
    Jump j(1, true);
    j.jump->Play();
    RunFor(0.25, Step);
    REQUIRE(Jump::Distance(j.Particle(0).screenPivot(), {100, 100}) > 10);
    j.jump->Play();
    // Read before any frame runs: Play itself puts the coin back at the source with scale 0.
    CHECK(Jump::Distance(j.Particle(0).screenPivot(), {100, 100}) < 0.01f);
    CHECK(Jump::Scale(j.Particle(0)) == 0);
    // 0.625 s have passed since the first Play, so its flight would have landed at 0.5 s. The
    // second flight is only 0.375 s old and lands during the next run.
    RunFor(0.375, Step);
    CHECK(ticks.light == 0); // the first flight never arrives
    RunFor(0.25, Step);
    CHECK(ticks.light == 1);
    CHECK(Jump::Distance(j.Particle(0).screenPivot(), {500, 900}) < 0.5f);
}

TEST_CASE_FIXTURE(
    AnimationFixture,
    "a destination destroyed mid-flight: the coins still land, and a missing one jumps nothing") {
    Ticks ticks;
    Jump j(2, true);
    j.jump->Play();
    RunFor(0.25, Step);
    // At 0.25 s both coins are in the air. They still land at (500, 900), so their flight does not
    // need the destination object any more.
    DestroyImmediate(j.destination->gameObject());
    RunFor(0.5, Step);
    CHECK(ticks.light == 2);
    CHECK(Jump::Distance(j.Particle(1).screenPivot(), {500, 900}) < 0.5f);
    // A new jump does need the destination. Without it nothing starts, and the tick count stays at
    // the two earlier landings.
    j.jump->Play();
    CHECK_FALSE(j.jump->IsJumping());
    RunFor(1, Step);
    CHECK(ticks.light == 2);
}

TEST_CASE_FIXTURE(AnimationFixture, "a jump destroyed mid-flight stops with it") {
    Ticks ticks;
    Jump j(2, true);
    j.jump->Play();
    RunFor(0.25, Step);
    // Both coins are still flying at 0.25 s, so neither has ticked yet and neither may tick later.
    Destroy(j.jump->gameObject());
    RunFor(1, Step);
    CHECK(ticks.light == 0);
    // No tween may remain, since it would go on moving coins that belong to a destroyed jump.
    CHECK(Tweens::ActiveCount() == 0);
}

TEST_CASE_FIXTURE(PanelFixture,
                  "the waypoint is pushed off the midpoint square to the line, by up to the multiplier") {
    Jump j(1, false);
    j.jump->jumpMultiplier = 0.25f;
    // The midpoint of (100, 100) and (500, 900), and the way from one to the other. Its length is
    // about 894.4, so a multiplier of 0.25 allows an offset of up to about 223.6 pixels.
    const Vector2 middle{300, 500}, delta{400, 800};
    const float reach = 0.25f * std::hypot(delta.x, delta.y);
    // A fixed seed makes the 200 draws the same in every run, so the check that both sides occur
    // cannot fail by chance.
    Random::InitState(7);
    bool left = false, right = false;
    for (int i = 0; i < 200; ++i) {
        const Vector2 w = j.jump->CalculateRandomWaypoint();
        const Vector2 off{w.x - middle.x, w.y - middle.y};
        // The dot product is zero when the offset is square to the line. It grows with the length
        // of the line: an error of 0.001 pixel along it already gives about 0.9, hence the wide
        // tolerance.
        CHECK(std::abs(off.x * delta.x + off.y * delta.y) < 1.0f);
        CHECK(std::hypot(off.x, off.y) <= reach + 0.01f);
        // Left of the line from source to destination, or right of it.
        (delta.x * off.y - delta.y * off.x > 0 ? left : right) = true;
    }
    CHECK((left && right));
    // The seeded generator decides: the same seed, the same waypoints.
    Random::InitState(7);
    const Vector2 first = j.jump->CalculateRandomWaypoint();
    Random::InitState(7);
    // Exactly zero, without a tolerance, because the same seed repeats the same arithmetic.
    CHECK(Jump::Distance(j.jump->CalculateRandomWaypoint(), first) == 0);
}
