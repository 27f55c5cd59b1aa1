/*
 * Checks the module stacks that make up the character's two sides. A side is grown or shrunk
 * through its length methods, and a shared check then walks the whole stack to confirm spacing,
 * stripes and the single foot module. Further tests look at what depends on the stage: where a
 * removed module goes, whether a new one fades from the highlight colour, and whether the wheels
 * turn.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "src/character/CharacterSideModule.h"
#include "tests/game/character/CharacterFixture.h"

using namespace engine;
using namespace testing;

namespace {

// The module needs a child named Block with a MeshRenderer, since the lookup is used without a
// check.
MeshRenderer* Block(const CharacterSideModule& module) {
    return module.transform()->Find("Block")->gameObject()->GetComponent<MeshRenderer>();
}

// Adds up the differences of all four channels, alpha included, because faded colours carry
// rounding errors.
bool NearColor(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) < 1e-5f;
}

// One visible wheel is enough, so a false result means that all wheels are hidden.
bool WheelsShown(const CharacterSideModule& module) {
    bool shown = false;
    for (const auto& wheel : module.Wheels())
        shown = shown || wheel->activeSelf();
    return shown;
}

// After any change: the stack is laid out along the side, striped from matAlt, and exactly its
// last module is the foot, with the wheels and the contact box.
void CheckStack(const CharacterSideManager& side) {
    const int count = side.ModuleCount();
    for (int i = 0; i < count; ++i) {
        CAPTURE(i);
        const CharacterSideModule& module = *side.modules[static_cast<std::size_t>(i)];
        const bool last = i == count - 1;
        CHECK(module.transform()->parent() == side.transform());
        // Modules are one unit long and placed by their middle: the first at 0.5, the second at
        // 1.5.
        CHECK(module.transform()->localPosition() == Vector3{0, 0, i + 0.5f});
        // Shades count from 1, so the module at the top is odd and takes matAlt.
        CHECK(module.shade == i + 1);
        CHECK(Block(module)->sharedMaterial() == (module.shade % 2 == 1 ? module.matAlt : module.matMain));
        CHECK(module.isLast == last);
        CHECK(WheelsShown(module) == last);
        CHECK(module.contact->enabled() == last);
    }
}

} // namespace

TEST_CASE_FIXTURE(CharacterFixture, "a side grows to the next whole number and shrinks to the whole part") {
    enum class Op { Plus, Minus, Update };
    struct Case {
        int start;
        Op op;
        float length;
        int count;
    };
    // Growing by Plus rounds up, 4.5 giving 5, and Minus rounds down, 4.5 giving 4 from either 5
    // or 4. Update rounds up in both directions: 3.5 gives 4 and 2.5 gives 3.
    const Case cases[] = {
        {5, Op::Minus, 4.5f, 4}, {4, Op::Minus, 4.5f, 4},  {4, Op::Plus, 4.5f, 5},   {4, Op::Plus, 4, 4},
        {4, Op::Minus, 0, 0},    {2, Op::Update, 3.5f, 4}, {5, Op::Update, 2.5f, 3}, {0, Op::Plus, 1, 1},
    };
    Load();
    CharacterSideManager& side = Side(0);
    CHECK(side.ModuleCount() == 4); // built at start from the side length
    CheckStack(side);
    for (const Case& c : cases) {
        CAPTURE(c.start);
        CAPTURE(static_cast<int>(c.op));
        CAPTURE(c.length);
        // All cases share one side, so the stack is first brought from whatever the last case left
        // to the starting count.
        side.LengthUpdate(static_cast<float>(c.start));
        REQUIRE(side.ModuleCount() == c.start);
        if (c.op == Op::Plus) side.LengthPlus(c.length);
        if (c.op == Op::Minus) side.LengthMinus(c.length);
        if (c.op == Op::Update) side.LengthUpdate(c.length);
        CHECK(side.ModuleCount() == c.count);
        CheckStack(side);
    }
}

TEST_CASE_FIXTURE(CharacterFixture,
                  "a module taken off is hidden on the home screen and left on the track during the run") {
    Load();
    CharacterSideManager& side = Side(1);
    side.LengthUpdate(3);

    SUBCASE("home screen") {
        // Taken before the shrink, because afterwards the module no longer counts as part of the
        // stack.
        Ref<CharacterSideModule> removed = side.modules[2];
        side.LengthMinus(0);
        CHECK(side.ModuleCount() == 0);
        CHECK_FALSE(removed->gameObject()->activeSelf());
        CHECK(removed->transform()->parent() == side.transform());
    }
    SUBCASE("play") {
        manager->gameStage = Stage::Play;
        Ref<CharacterSideModule> removed = side.modules[2];
        const Vector3 at = removed->transform()->position();
        // Going from 3 to 2 removes just the third module, the foot, so its wheels and contact
        // must be switched off as it is left behind.
        side.LengthMinus(2);
        CharacterSideModule& module = *removed;
        CHECK(module.gameObject()->activeSelf());
        CHECK(module.transform()->parent() != side.transform());
        // Changing the parent must not move the module in the world.
        CHECK(Near(module.transform()->position(), at));
        CHECK_FALSE(WheelsShown(module));
        CHECK(module.isLast); // keeps its flag
        CHECK_FALSE(module.contact->enabled());
        // The character rides on; the module stays.
        character->transform()->SetPosition({0, 0, 20});
        Frames(1);
        CHECK(Near(module.transform()->position(), at));
        // The second module has to have taken over as the foot.
        CheckStack(side);
    }
}

TEST_CASE_FIXTURE(
    CharacterFixture,
    "a module added during Play fades from the highlight colour, on the home screen it is plain") {
    Load();
    CharacterSideManager& side = Side(0);
    const Color highlight = character->colModuleNew;

    SUBCASE("play") {
        manager->gameStage = Stage::Play;
        side.LengthPlus(4.5f);
        CharacterSideModule& module = *side.LastModule();
        MeshRenderer* block = Block(module);
        const Color base = module.matAlt->color(); // fifth place: odd
        // The highlight is not applied on adding; the first frame afterwards does that.
        CHECK(block->sharedMaterial()->color() == base);
        Frames(1);
        CHECK(NearColor(block->sharedMaterial()->color(), highlight));
        // Ten frames after the highlight the colour is halfway, and ten more complete the fade.
        Frames(10);
        CHECK(NearColor(block->sharedMaterial()->color(), Color::LerpUnclamped(highlight, base, 0.5f)));
        Frames(10);
        CHECK(NearColor(block->sharedMaterial()->color(), base));
        // The fade paints a material belonging to this block alone. Painting the shared one would
        // recolour every module of the same stripe.
        CHECK(block->HasOwnMaterial());
        CHECK(module.matAlt->color() == base); // the shared stripe is never painted
        // Wheels are never painted.
        for (const auto& wheel : module.Wheels())
            CHECK(wheel->GetComponent<MeshRenderer>()->sharedMaterial() != module.matAlt);
    }
    SUBCASE("home screen") {
        side.LengthPlus(4.5f);
        // Long enough for a fade to have begun if one had been started.
        Frames(5);
        CHECK_FALSE(Block(*side.LastModule())->HasOwnMaterial());
    }
}

TEST_CASE_FIXTURE(CharacterFixture,
                  "the last module's wheels spin during the run and stand still otherwise") {
    Load();
    const struct {
        Stage stage;
        bool spins;
    } cases[] = {
        {Stage::HomeScreen, false}, {Stage::Play, true}, {Stage::Bonus, true}, {Stage::Summary, false}};
    for (const auto& c : cases) {
        CAPTURE(static_cast<int>(c.stage));
        manager->gameStage = c.stage;
        Frames(1);
        // The angle follows from the clock at 1000 degrees per second instead of being added up
        // frame by frame, so it can be computed here after the frame. Outside the run it is 0, not
        // the last angle reached.
        const float angle = c.spins ? Time::time * 1000 : 0;
        for (const auto& wheel : Side(0).LastModule()->Wheels())
            CHECK(Quaternion::Angle(wheel->transform()->rotation(), Quaternion::Euler(angle, 0, 90)) < 0.1f);
    }
}
