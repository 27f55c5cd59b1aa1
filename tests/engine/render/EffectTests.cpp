/*
 * Exercises the components that change over time or draw something other than plain meshes:
 * particle effects, text labels and animators. Tests of pure behaviour configure a component,
 * advance it with Simulate or by running frames, and read its state back. Tests of drawing run a
 * frame and inspect the calls recorded by the fixture's backend. Effects come from a helper that
 * leaves them stopped, so their fields must be set before Play, which fires the opening burst at
 * once.
 */
#include <doctest/doctest.h>

#include "RenderFixture.h"
#include "TextFontsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using testing::EngineFixture;
using testing::RenderFixture;

namespace {

// Hands back an effect that is stopped and empty whatever the flag says, so particle counts in a
// test come only from what the test itself plays or emits.
ParticleEffect* MakeEffect(bool playOnAwake = false) {
    GameObject* go = GameObject::Create("fx");
    ParticleEffect* fx = go->AddComponent<ParticleEffect>();
    fx->playOnAwake = playOnAwake;
    fx->Stop(true); // it was enabled with the default playOnAwake before the test could set it
    return fx;
}

} // namespace

TEST_CASE_FIXTURE(EngineFixture,
                  "a one-shot effect plays until its duration has passed and its last particle died") {
    ParticleEffect* fx = MakeEffect();
    fx->loop = false;
    // Emission ends at 1 s and a particle lives 0.5 s, so the last one is gone by about 1.5 s. The
    // checks at 0.5, 1.2 and 1.6 s fall on either side of both limits.
    fx->duration = 1;
    fx->startLifetime = 0.5f;
    fx->emissionRate = 20;
    fx->Play();
    Frames(1); // the effect starts (Start) before it first updates

    RunFor(0.5);
    CHECK(fx->IsPlaying());
    CHECK(fx->IsEmitting());
    CHECK(fx->particleCount() > 0);
    RunFor(0.7); // 1.2 s: emission over, the last particles still flying
    CHECK(fx->IsPlaying());
    CHECK_FALSE(fx->IsEmitting());
    CHECK(fx->particleCount() > 0);
    RunFor(0.4); // 1.6 s: everything has died
    CHECK_FALSE(fx->IsPlaying());
    CHECK_FALSE(fx->IsAlive());
    CHECK(fx->particleCount() == 0);
}

TEST_CASE_FIXTURE(EngineFixture, "a looping effect keeps playing, a burst opens every cycle") {
    ParticleEffect* fx = MakeEffect();
    fx->loop = true;
    fx->duration = 0.5f;
    // With no steady emission, the particle count shows the bursts alone.
    fx->emissionRate = 0;
    fx->burstCount = 3;
    fx->startLifetime = 0.2f;
    fx->Play();
    CHECK(fx->particleCount() == 3);
    // 0.3 s outlives the lifetime of 0.2 s but stays inside the 0.5 s cycle, so the pool is empty
    // and no new burst is due. The next step reaches 0.55 s, 0.05 s into cycle two, where the
    // fresh burst is still alive.
    fx->Simulate(0.3f);
    CHECK(fx->particleCount() == 0);
    fx->Simulate(0.25f); // into the second cycle
    CHECK(fx->particleCount() == 3);
    // Four more seconds cover eight further cycles; time() has to wrap at the duration instead of
    // growing.
    for (int i = 0; i < 40; ++i)
        fx->Simulate(0.1f);
    CHECK(fx->IsPlaying());
    CHECK(fx->time() < fx->duration);
}

TEST_CASE_FIXTURE(EngineFixture, "stopping ends emission, the living particles fade out unless cleared") {
    for (bool clear : {false, true}) {
        CAPTURE(clear);
        ParticleEffect* fx = MakeEffect();
        fx->burstCount = 5;
        fx->startLifetime = 1;
        fx->Play();
        fx->Stop(clear);
        CHECK_FALSE(fx->IsPlaying());
        // IsPlaying and IsAlive part ways here: after a plain stop the effect no longer plays but
        // is alive for as long as it holds particles.
        CHECK(fx->IsAlive() == !clear);
        CHECK(fx->particleCount() == (clear ? 0 : 5));
        // Just past the lifetime of 1 s. Simulate keeps ageing particles on a stopped effect,
        // otherwise they would never fade.
        fx->Simulate(1.1f);
        CHECK_FALSE(fx->IsAlive());
    }
}

TEST_CASE_FIXTURE(EngineFixture,
                  "particles fly from the object along its forward axis, in a pool of fixed size") {
    ParticleEffect* fx = MakeEffect();
    fx->transform()->SetPosition({1, 2, 3});
    fx->transform()->SetEulerAngles({0, 90, 0}); // forward is +x
    // No spread, so the particles share one straight path and can be compared with a single
    // position.
    fx->shapeAngle = 0;
    fx->startSpeed = 4;
    fx->startLifetime = 10;
    fx->maxParticles = 5;
    fx->emissionRate = 1000;
    fx->Play();
    fx->Simulate(0.01f); // emits ten, of which five fit
    CHECK(fx->particleCount() == 5);
    // 0.5 s at speed 4 moves the particles 2 units, from x = 1 to x = 3. The 0.01 s step that
    // emitted them adds nothing: it would put them 0.04 further on, well outside the tolerance.
    fx->Simulate(0.5f);
    CHECK(fx->particleCount() == 5);
    for (const ParticleEffect::Particle& p : fx->particles())
        CHECK(Approximately(p.position, {3, 2, 3}, 1e-3f));
    CHECK(fx->bounds().Contains({3, 2, 3}));

    // Clearing the pool makes the particle emitted below the first in the list. Emit works on a
    // stopped effect, and because the effect isn't playing, the rate of 1000 adds no others.
    fx->Stop(true);
    fx->gravityModifier = 1;
    fx->startSpeed = 0;
    fx->Emit(1);
    for (int i = 0; i < 10; ++i)
        fx->Simulate(0.1f);
    // Semi-implicit Euler: 9.81 * 0.1^2 * (1 + 2 + ... + 10).
    CHECK(fx->particles()[0].position.y == doctest::Approx(2 - 9.81 * 0.01 * 55).epsilon(1e-3));
}

TEST_CASE_FIXTURE(EngineFixture, "play on awake starts with the object, deactivating stops and clears") {
    GameObject* go = GameObject::Create("wind");
    ParticleEffect* fx = go->AddComponent<ParticleEffect>();
    // Set after the effect has already started, so this burst size first shows when the object is
    // activated again.
    fx->burstCount = 4;
    CHECK(fx->IsPlaying());
    // Makes sure there is something to clear, whatever the first start emitted.
    fx->Emit(2);
    go->SetActive(false);
    CHECK_FALSE(fx->IsPlaying());
    CHECK(fx->particleCount() == 0);
    go->SetActive(true);
    CHECK(fx->IsPlaying());
    // Exactly four: the restart opens with a new burst, and nothing from before the deactivation
    // comes back.
    CHECK(fx->particleCount() == 4);
}

TEST_CASE_FIXTURE(RenderFixture,
                  "a particle effect draws its live particles as one instanced draw of billboards") {
    ParticleEffect* fx = MakeEffect();
    fx->SetSharedMaterial(Mat("sparks", "Particles"));
    fx->transform()->SetPosition({0, 0, 10});
    fx->startLifetime = 5;
    fx->startSpeed = 0;
    fx->startColor = Color{1, 1, 1, 1};
    fx->Play();
    fx->Emit(6);
    Frame();
    auto draws = backend.Of(RenderCall::DrawMesh);
    REQUIRE(draws.size() == 1);
    // Six particles share one call on the common quad mesh; the instance count, not the number of
    // calls, grows with the particles.
    CHECK(draws[0]->instances == 6);
    CHECK(draws[0]->meshId == Mesh::Quad()->id());
    CHECK(draws[0]->color.a > 0);

    fx->Stop(true);
    Frame();
    // An empty effect issues no call at all, rather than one with zero instances.
    CHECK(backend.Count(RenderCall::DrawMesh) == 0);
}

TEST_CASE_FIXTURE(RenderFixture, "a text label draws with the transparent geometry") {
    GameObject* go = GameObject::Create("label");
    go->transform()->SetPosition({0, 0, 8});
    auto* label = go->AddComponent<TextMesh>();
    label->text = "+5";
    label->color = Color::Yellow();
    label->characterSize = 0.5f;
    label->anchor = TextAnchor::MiddleCenter;
    // An opaque mesh behind the label gives the order check something to compare with: the text
    // has to come after it.
    Put({0, 0, 20}, Mat("wall"));
    Frame();
    int text = backend.IndexOf(RenderCall::DrawText);
    REQUIRE(text >= 0);
    CHECK(text > backend.IndexOf(RenderCall::DrawMesh));
    CHECK(backend.calls()[static_cast<std::size_t>(text)].text == "+5");
    CHECK(backend.calls()[static_cast<std::size_t>(text)].color == Color::Yellow());
    CHECK(Approximately(label->bounds().center, {0, 0, 8}));
    // Two characters, each CellAspect times the line height of 0.5 wide.
    CHECK(label->bounds().size().x == doctest::Approx(2 * TextMesh::CellAspect * 0.5f));

    label->text.clear();
    Frame();
    CHECK(backend.Count(RenderCall::DrawText) == 0);
}

TEST_CASE("text label bounds follow the anchor and the longest line") {
    struct Case {
        TextAnchor anchor;
        Vector3 min;
    };
    // The box is three cells wide and two lines of height 1 tall. The anchor names the point of
    // the box that sits at the origin, so UpperLeft puts the minimum at (0, -h) and LowerRight at
    // (-w, 0).
    const float w = 3 * TextMesh::CellAspect, h = 2;
    for (Case c :
         {Case{TextAnchor::UpperLeft, {0, -h, 0}}, Case{TextAnchor::MiddleCenter, {-w / 2, -h / 2, 0}},
          Case{TextAnchor::LowerRight, {-w, 0, 0}}}) {
        CAPTURE(static_cast<int>(c.anchor));
        TextMesh label;
        // The literal is split because a hex escape takes in as many hex digits as follow: written
        // together, the 'd' would become part of \xA9.
        label.text = "ab\nc\xC3\xA9"
                     "d"; // two lines; the longest holds three letters, one of them two bytes
        label.anchor = c.anchor;
        Bounds b = label.LocalBounds();
        CHECK(Approximately(b.min(), c.min));
        CHECK(Approximately(b.size(), {w, h, 0}));
    }
}

TEST_CASE_FIXTURE(RenderFixture,
                  "a label's font size scales its line, its bounds and the line it asks to draw") {
    GameObject* go = GameObject::Create("label");
    go->transform()->SetPosition({0, 0, 8});
    auto* label = go->AddComponent<TextMesh>();
    label->text = "x20";
    label->characterSize = 0.5f;
    label->anchor = TextAnchor::MiddleCenter;
    const GlyphAtlas* font = testing::BuiltFonts().label.get();
    REQUIRE(font);
    struct Case {
        int fontSize;
        float lineHeight;
    };
    const int native = TextMesh::NativeFontSize;
    // A font size of 0 or below counts as the native size. Otherwise the line height is
    // characterSize * fontSize / native, so twice the native size gives 0.5 * 2 = 1.
    for (Case c : {Case{0, 0.5f}, Case{-3, 0.5f}, Case{native, 0.5f}, Case{native * 2, 1.0f},
                   Case{native / 2, 0.25f}}) {
        CAPTURE(c.fontSize);
        label->fontSize = c.fontSize;
        CHECK(label->LineHeight() == doctest::Approx(c.lineHeight));
        Frame();
        const int text = backend.IndexOf(RenderCall::DrawText);
        REQUIRE(text >= 0);
        CHECK(backend.calls()[static_cast<std::size_t>(text)].value == doctest::Approx(c.lineHeight));
        // No atlas is installed at this point, so the width is the estimate of one fixed cell per
        // character. The scoped fonts below end with each pass, which keeps this true for the next
        // case.
        CHECK(label->LocalBounds().size().x == doctest::Approx(3 * TextMesh::CellAspect * c.lineHeight));
        // With the label atlas installed the bounds are the glyphs' own.
        testing::ScopedTextFonts installed(testing::BuiltFonts());
        const Vector3 size = label->LocalBounds().size();
        // LineWidth is in em; dividing the label's line height by the font's line height in em
        // gives the size of one em, which turns the width into world units.
        CHECK(size.x == doctest::Approx(font->LineWidth("x20") * c.lineHeight / font->lineHeight()));
        CHECK(size.y == doctest::Approx(c.lineHeight));
    }
}

TEST_CASE_FIXTURE(EngineFixture, "an animator plays states by name and advances their normalised time") {
    auto* animator = GameObject::Create("model")->AddComponent<Animator>();
    animator->AddState("Idle");
    // Half a second long and not looping.
    animator->AddState("Jump", 0.5f, false);
    Frames(1);
    CHECK(animator->currentStateName() == "Idle"); // the first declared state is the default

    animator->Play("Jump");
    CHECK(animator->IsInState("Jump"));
    CHECK(animator->currentState() == Animator::StringToHash("Jump"));
    CHECK(animator->normalizedTime() == 0);
    RunFor(0.25);
    CHECK(animator->normalizedTime() == doctest::Approx(0.5).epsilon(1e-3));
    CHECK_FALSE(animator->IsFinished());
    // 0.55 s into a state of 0.5 s gives about 1.1: without looping, the normalised time runs on
    // past 1 instead of wrapping or stopping there.
    RunFor(0.3);
    CHECK(animator->IsFinished());
    CHECK(animator->normalizedTime() > 1);

    animator->Play("Fall"); // never declared: one second long
    CHECK(animator->currentStateName() == "Fall");
    CHECK(animator->currentStateLength() == 1);

    // Scaled time stands still, so the state just started stays at 0 until the animator switches
    // to unscaled time; then 0.5 s of a one second state gives 0.5.
    Time::timeScale = 0;
    RunFor(0.5);
    CHECK(animator->normalizedTime() == 0);
    animator->useUnscaledTime = true;
    RunFor(0.5);
    CHECK(animator->normalizedTime() == doctest::Approx(0.5).epsilon(1e-2));
}

TEST_CASE_FIXTURE(EngineFixture, "animator booleans drive transitions and the state-change hook") {
    auto* animator = GameObject::Create("model")->AddComponent<Animator>();
    animator->AddState("Run");
    animator->AddState("Skate");
    // The last two arguments are the boolean to watch and the value that lets the transition
    // happen.
    animator->AddTransition("Run", "Skate", "SkateBoarding", true);
    animator->AddTransition("Skate", "Run", "SkateBoarding", false);
    std::vector<std::pair<std::string, int>> changes;
    // The hook runs after the switch: currentStateName() already gives the new state, while the
    // old one arrives as its hash.
    animator->onStateChanged = [&](Animator& a, int previous) {
        changes.emplace_back(a.currentStateName(), previous);
    };
    Frames(2);
    CHECK_FALSE(animator->GetBool("SkateBoarding"));

    // The hash and the name address the same boolean, so either may be used to set or read it.
    int skating = Animator::StringToHash("SkateBoarding");
    animator->SetBool(skating, true);
    CHECK(animator->GetBool("SkateBoarding"));
    Frames(1);
    CHECK(animator->currentStateName() == "Skate");
    animator->SetBool("SkateBoarding", false);
    Frames(1);
    CHECK(animator->currentStateName() == "Run");
    // Entering the default state is reported as well, with 0 as the previous state because there
    // was none.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Run", 0}, {"Skate", Animator::StringToHash("Run")}, {"Run", Animator::StringToHash("Skate")}};
    CHECK(changes == expected);
}

TEST_CASE_FIXTURE(EngineFixture, "an animator contains a failing hook and refuses unknown state ids") {
    auto* animator = GameObject::Create("model")->AddComponent<Animator>();
    animator->onStateChanged = [](Animator&, int) { throw std::runtime_error("pose failed"); };
    LogCapture log;
    animator->Play("Jump");
    // The hook runs inside Play and its exception is caught there; the change of state stands.
    CHECK(animator->currentStateName() == "Jump");
    CHECK(log.Contains(LogLevel::Error, "[Animator] onStateChanged failed: pose failed"));
    // An undeclared name is simply played, as with "Jump" above, but an id that matches no state
    // is refused with a warning and the current state goes on.
    animator->Play(Animator::StringToHash("Nowhere"));
    CHECK(log.Contains(LogLevel::Warning, "[Animator] no state with id"));
    CHECK(animator->currentStateName() == "Jump");
}
