/*
 * Checks how the lists of a level definition become the visible state of a module's four rows.
 * Most cases fill some sequences of a LevelModuleDefinition, where entry r belongs to row r, then
 * run them through the fixture's Built or through NewModule and Init, and read positions, active
 * flags, labels and materials back. NewModule is used where the template must be altered, or a
 * flag set, before Init applies the definition. Objects inside a row are reached by index paths;
 * in the floor these read lane, side, element. The colour case also installs a LevelMaker as the
 * shared instance and clears it at its end, while the repaint case advances frames to let its
 * blends run.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/TrackFixture.h"
#include "src/level/Gate.h"
#include "src/level/LevelMaker.h"
#include "src/level/Stair.h"

using namespace engine;
using testing::TrackFixture;

namespace {

// The renderer belongs to the tile itself, not to the elements below it, which take a third index.
// Side 0 is the tile at negative x, side 1 its mirror at positive x.
MeshRenderer* TileRenderer(LevelModuleRow* row, int lane, int side) {
    return TrackFixture::At(row->floor, {lane, side})->gameObject()->GetComponent<MeshRenderer>();
}

// Active state of one element kind (0 hole, 1 boost, 2 ramp) of lane k, checked on both tiles alike.
bool TileElementActive(LevelModuleRow* row, int lane, int element) {
    // The two sides are switched as a pair, so callers can treat a lane as one thing and this
    // helper guards that assumption.
    bool left = TrackFixture::Active(TrackFixture::At(row->floor, {lane, 0, element}));
    bool right = TrackFixture::Active(TrackFixture::At(row->floor, {lane, 1, element}));
    // CHECK records a mismatch and carries on, so the caller still gets the left tile's state and
    // its own check runs too.
    CHECK(left == right);
    return left;
}

} // namespace

// Steps add up from the start height: start 5 with {1, 0, 2, -3} gives 6, 6, 8 and 5, and Init
// returns the last sum. In these rows isUp goes with a step above 0, while the filler appears at
// steps of 2 and 3 but not at 1.
TEST_CASE_FIXTURE(TrackFixture,
                  "steps put the rows at their heights, mark raised rows and show fillers under walls") {
    // One entry per row in each array; end is the height Init must return, from which a following
    // module could go on.
    struct Case {
        std::vector<int> steps;
        float start;
        float heights[4];
        bool up[4];
        bool filler[4];
        float end;
    };
    const Case cases[] = {
        {{1, 0, 2, -3}, 5, {6, 6, 8, 5}, {true, false, true, false}, {false, false, true, false}, 5},
        {{1, 1, 1, 1}, 0, {1, 2, 3, 4}, {true, true, true, true}, {false, false, false, false}, 4},
        {{2, -2, 0, 0}, 3, {5, 3, 3, 3}, {true, false, false, false}, {true, false, false, false}, 3},
        // A shorter list: the rows it leaves out keep the height reached and their template filler.
        {{3}, 1, {4, 4, 4, 4}, {true, false, false, false}, {true, false, false, true}, 4},
    };
    for (const Case& c : cases) {
        CAPTURE(c.start);
        LevelModule* module = NewModule();
        // Set before Init so that both outcomes show: a list with a fourth entry of 0, 1 or -3
        // must switch this filler off, while the one-entry list must leave it on.
        module->Row(3)->floorBottom->SetActive(true); // a template filler the step list may leave alone
        LevelModuleDefinition definition;
        definition.stairSequence = c.steps;
        // Exact comparison is fine here and below, because the heights are small whole numbers
        // that a float holds exactly.
        CHECK(module->Init(definition, c.start) == c.end);
        for (int r = 0; r < 4; ++r) {
            CAPTURE(r);
            LevelModuleRow* row = module->Row(r);
            CHECK(row->transform()->position().y == c.heights[r]);
            CHECK(row->floorFrame->isUp == c.up[r]);
            CHECK(row->floorBottom->activeSelf() == c.filler[r]);
        }
        // The end piece rides on the module's end height.
        CHECK(module->bonusFinalObject->transform()->position().y == c.end);
    }
}

TEST_CASE_FIXTURE(TrackFixture,
                  "a default definition builds a flat, empty module with lanes at their places") {
    LevelModule* module = Built(LevelModuleDefinition{}, 2);
    // Taken from a second module that this test does not pass through Init, so the comparison at
    // the end of the row loop shows that a definition without colours keeps the template's
    // material instead of giving the row its own.
    const MaterialHandle& templateTile = TileRenderer(NewModule()->Row(0), 0, 0)->sharedMaterial();
    for (int r = 0; r < 4; ++r) {
        CAPTURE(r);
        LevelModuleRow* row = module->Row(r);
        CHECK(row->transform()->position().y == 2);
        CHECK_FALSE(row->floorFrame->isUp);
        CHECK(row->floorFrame->gameObject()->activeSelf());
        for (int k = 0; k < 4; ++k) {
            CAPTURE(k);
            // Lanes are 1.5 wide, so their centres lie at 0.75, 2.25, 3.75 and 5.25, with child 0
            // of each pair mirrored to the negative side.
            const float x = 0.75f + 1.5f * k;
            for (Transform* pair :
                 {At(row->floor, {k}), At(row->coins, {k}), At(row->pickups, {k}), At(row->obstacles, {k})}) {
                CHECK(pair->GetChild(0)->position().x == doctest::Approx(-x));
                CHECK(pair->GetChild(1)->position().x == doctest::Approx(x));
            }
            for (int element = 0; element < 3; ++element)
                CHECK_FALSE(TileElementActive(row, k, element));
            // This also holds for lane 3, whose floor is hidden below: the renderer's own flag is
            // separate from the active state of its object.
            CHECK(TileRenderer(row, k, 1)->enabled());
        }
        CHECK(Active(At(row->floor, {2})));
        CHECK_FALSE(Active(At(row->floor, {3}))); // the fourth lane's floor is hidden
        CHECK_FALSE(row->coins->gameObject()->activeSelf());
        CHECK_FALSE(row->pickups->gameObject()->activeSelf());
        CHECK_FALSE(row->obstacles->gameObject()->activeSelf());
        CHECK_FALSE(row->gate->gameObject()->activeSelf());
        CHECK_FALSE(row->saws->activeSelf());
        CHECK(row->label->text.empty());
        CHECK(TileRenderer(row, 0, 0)->sharedMaterial() == templateTile);
    }
    CHECK(module->label->text.empty());
}

TEST_CASE_FIXTURE(TrackFixture, "a module with another lane count keeps its designed layout") {
    LevelModule* module = NewModule();
    // Despite its name this is the lane count. It has to be changed before Init, which reads it to
    // decide whether to lay out the lanes.
    module->rowCount = 2;
    Transform* tile = At(module->Row(0)->floor, {1, 0});
    // No lane centre falls on -9, so finding the tile still there afterwards proves that Init did
    // not move it.
    tile->SetPosition({-9, tile->position().y, tile->position().z});
    LevelModuleDefinition definition;
    definition.holeSequence = {4, 0, 0, 0}; // lane 2 is beyond a two-lane module
    module->Init(definition, 0);
    CHECK(tile->position().x == -9);
    // The default module above hides this fourth lane; with another lane count its floor keeps the
    // state it had.
    CHECK(Active(At(module->Row(0)->floor, {3})));
    CHECK_FALSE(TileElementActive(module->Row(0), 2, 0));
}

// Bit k of a mask marks lane k: 5 is binary 101 and marks lanes 0 and 2. Bits past the third lane
// are dropped, so 9 acts as 1 and 8 as 0. A negative mask marks nothing, although -1 has every bit
// set.
TEST_CASE_FIXTURE(TrackFixture,
                  "lane masks switch holes, boosts and ramps on both tiles of the marked lanes") {
    struct Case {
        int element; // 0 hole, 1 boost, 2 ramp
        int mask;
        bool lanes[3];
    };
    const Case cases[] = {
        {0, 4, {false, false, true}},  {0, 1, {true, false, false}},  {0, 5, {true, false, true}},
        {0, 7, {true, true, true}},    {0, 8, {false, false, false}}, {0, -1, {false, false, false}},
        {1, 9, {true, false, false}},  {1, 2, {false, true, false}},  {2, 6, {false, true, true}},
        {2, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.element);
        CAPTURE(c.mask);
        LevelModuleDefinition definition;
        // Binding a reference to the chosen list lets one table drive all three kinds of element
        // through the same checks.
        std::vector<int>& list = c.element == 0   ? definition.holeSequence
                                 : c.element == 1 ? definition.speedBoostSequence
                                                  : definition.rampSequence;
        // The mask goes to row 1 with zeros around it, so that a row mix-up would show in row 0,
        // which is checked as well.
        list = {0, c.mask, 0, 0};
        LevelModule* module = Built(definition);
        LevelModuleRow* row = module->Row(1);
        for (int k = 0; k < 3; ++k) {
            CAPTURE(k);
            CHECK(TileElementActive(row, k, c.element) == c.lanes[k]);
            // A hole replaces the tile's floor; boosts and ramps lie on it.
            CHECK(TileRenderer(row, k, 0)->enabled() == !(c.element == 0 && c.lanes[k]));
            CHECK_FALSE(TileElementActive(module->Row(0), k, c.element));
        }
        // Lane 3 exists in the hierarchy but must stay empty for every mask, including 8 and 9,
        // which carry its bit.
        CHECK_FALSE(TileElementActive(row, 3, c.element));
        // A hole in the outer lane takes the floor frame away; the marker stays in the chain.
        CHECK(row->floorFrame->gameObject()->activeSelf() == !(c.element == 0 && c.lanes[2]));
        // The link must survive even when the frame's object has been hidden by an outer hole;
        // otherwise the chain of markers would break at that row.
        CHECK(row->floorFrame->stairNext == module->Row(2)->floorFrame);
    }
}

// Numbers count lanes from 1, so number n shows pair n - 1. Zero, negatives and 5 name no lane and
// hide the whole container. Number 4 is still valid here, unlike bit 3 of a lane mask.
TEST_CASE_FIXTURE(TrackFixture, "pickup and obstacle numbers show the one pair of their lane") {
    struct Case {
        int number;
        bool container;
        int shown; // -1: none
    };
    const Case cases[] = {{0, false, -1}, {-2, false, -1}, {1, true, 0},
                          {2, true, 1},   {4, true, 3},    {5, false, -1}};
    for (const Case& c : cases) {
        CAPTURE(c.number);
        LevelModuleDefinition definition;
        // The same number goes to pickups in row 0 and obstacles in row 2, which leaves rows 1 and
        // 3 for the missing-entry checks.
        definition.pickupSequence = {c.number};
        definition.obstacleSequence = {0, 0, c.number};
        LevelModule* module = Built(definition);
        for (const Ref<Transform>& container : {module->Row(0)->pickups, module->Row(2)->obstacles}) {
            CHECK(container->gameObject()->activeSelf() == c.container);
            // With the container hidden, the state of the single pairs inside it makes no visible
            // difference and is left unchecked.
            if (!c.container) continue;
            for (int j = 0; j < 4; ++j)
                CHECK(Active(At(container, {j})) == (j == c.shown));
        }
        // The pair of lane 3 sits at that lane's centre, 0.75 + 1.5 * 3 = 5.25.
        if (c.shown == 3) CHECK(At(module->Row(0)->pickups, {3, 1})->position().x == doctest::Approx(5.25f));
        // Rows the lists leave out hide their containers.
        CHECK_FALSE(module->Row(1)->pickups->gameObject()->activeSelf());
        CHECK_FALSE(module->Row(3)->obstacles->gameObject()->activeSelf());
    }
}

// The right coin stands at 1.5 * value - 1 and the left one at its negative: 2 gives 2, and 3
// gives 3.5. At 0.5 the result is -0.25, so the two coins change sides across the centre line. A
// value of 0 shows none.
TEST_CASE_FIXTURE(TrackFixture, "a coin value places one mirrored pair across the lanes, unclamped below 1") {
    struct Case {
        float value;
        bool shown;
        float left, right;
    };
    const Case cases[] = {{1, true, -0.5f, 0.5f},      {2, true, -2, 2},
                          {3, true, -3.5f, 3.5f},      {1.3333f, true, -1.0f, 1.0f},
                          {0.5f, true, 0.25f, -0.25f}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        CAPTURE(c.value);
        LevelModuleDefinition definition;
        definition.coinSequence = {0, c.value};
        LevelModuleRow* row = Built(definition)->Row(1);
        CHECK(row->coins->gameObject()->activeSelf() == c.shown);
        if (!c.shown) continue;
        // The position comes from moving pair 0, whatever the value, so the other pairs must be
        // off or extra coins would appear.
        CHECK(Active(At(row->coins, {0})));
        for (int j = 1; j < 4; ++j)
            CHECK_FALSE(Active(At(row->coins, {j})));
        // The wider tolerance is for 1.3333, which gives 0.99995 rather than 1; doctest's default
        // would reject that difference.
        CHECK(At(row->coins, {0, 0})->position().x == doctest::Approx(c.left).epsilon(1e-3));
        CHECK(At(row->coins, {0, 1})->position().x == doctest::Approx(c.right).epsilon(1e-3));
    }
}

TEST_CASE_FIXTURE(TrackFixture,
                  "gate and saw entries set their rows, an absent entry leaves the template alone") {
    LevelModule* module = NewModule();
    // Row 3 gets a height and active saws before Init, and both lists below end before it, so any
    // change to them would come from Init wrongly treating a missing entry as 0.
    module->Row(3)->gate->SetHeight(7);
    module->Row(3)->saws->SetActive(true);
    LevelModuleDefinition definition;
    definition.stairSequence = {0, 3, 0, 0};
    // Both 0 and -1 hide a gate, while a positive entry becomes its height.
    definition.gateSequence = {0, 2, -1};
    definition.sawSequence = {1, 0};
    module->Init(definition, 1);

    CHECK_FALSE(module->Row(0)->gate->gameObject()->activeSelf());
    Gate* gate = module->Row(1)->gate.get();
    CHECK(gate->gameObject()->activeSelf());
    CHECK(gate->height == 2);
    // The height stretches the pillar base along y, and the bar's centre sits half a unit above
    // it, here at 2.5.
    CHECK(gate->pillarBase->localScale() == Vector3{1, 2, 1});
    CHECK(gate->top->localPosition() == Vector3{0, 2.5f, 0});
    // The gate stands on the floor surface, one unit above the row's height of 4.
    CHECK(gate->top->position().y == doctest::Approx(4 + 1 + 2.5f));
    CHECK_FALSE(module->Row(2)->gate->gameObject()->activeSelf());
    CHECK(module->Row(3)->gate->gameObject()->activeSelf());
    CHECK(module->Row(3)->gate->height == 7);

    CHECK(module->Row(0)->saws->activeSelf());
    CHECK_FALSE(module->Row(1)->saws->activeSelf());
    CHECK(module->Row(3)->saws->activeSelf());
}

TEST_CASE_FIXTURE(TrackFixture,
                  "labels and colours: bonus rows take their own colours, others the one stair colour") {
    // A builder for its stair colour only: on an inactive object it never wakes to build a level.
    GameObject* holder = GameObject::Create("LevelMaker");
    // This has to come before AddComponent; on an active object the component would wake as soon
    // as it was added.
    holder->SetActive(false);
    auto* maker = holder->AddComponent<LevelMaker>();
    maker->stairColor = Color::Red();
    LevelMaker::instance = maker;

    LevelModuleDefinition definition;
    definition.colorSequence = {Color::Blue(), Color::Green()};
    definition.labelSequence = {"a", "b"};
    definition.labelModule = "M";
    for (bool bonus : {false, true}) {
        CAPTURE(bonus);
        LevelModule* module = NewModule();
        const Color templateTile = TileRenderer(module->Row(2), 0, 0)->sharedMaterial()->color();
        // Set before Init, because that is when the choice between the row's own colour and the
        // stair colour is made.
        module->isBonus = bonus;
        // The hole in lane 0 of row 0 brings the water object into use, and the painted tiles are
        // therefore checked in lanes 1 and 2.
        definition.holeSequence = {1};
        module->Init(definition, 0);
        // Outside bonus modules the listed colour's value is ignored, but its presence still
        // decides whether the row is painted: row 2 has no entry and keeps the template colour in
        // both passes.
        const Color expected[] = {bonus ? Color::Blue() : Color::Red(),
                                  bonus ? Color::Green() : Color::Red()};
        for (int r = 0; r < 2; ++r) {
            CHECK(module->Row(r)->StoredColor() == expected[r]);
            CHECK(TileRenderer(module->Row(r), 2, 1)->sharedMaterial()->color() == expected[r]);
            CHECK(TileRenderer(module->Row(r), 1, 0)->sharedMaterial()->color() == expected[r]);
        }
        // Water is never painted.
        auto* water = At(module->Row(0)->floor, {0, 0, 0})->gameObject()->GetComponent<MeshRenderer>();
        // Confirms that the index path reached the water, since the colour check that follows
        // would prove nothing on another mesh.
        CHECK(water->gameObject()->name.starts_with("Background"));
        CHECK(water->sharedMaterial()->color() != expected[0]);
        CHECK(TileRenderer(module->Row(2), 0, 0)->sharedMaterial()->color() == templateTile);
        CHECK(module->Row(2)->StoredColor() == Color::White());
        CHECK(module->label->text == "M");
        CHECK(module->Row(0)->label->text == "a");
        CHECK(module->Row(1)->label->text == "b");
        CHECK(module->Row(3)->label->text.empty());
    }
    // Cleared so that later cases run without a builder, which the repaint case relies on for its
    // straight-line easing.
    LevelMaker::instance = nullptr;
}

TEST_CASE_FIXTURE(TrackFixture,
                  "repaints blend the floor but leave ramps, water and the stored colour alone") {
    LevelModuleDefinition definition;
    definition.rampSequence = {1};
    LevelModuleRow* row = Built(definition)->Row(0);
    // Half saturated, with red strongest, so that a fully saturated version is clearly different.
    const Color start{0.8f, 0.4f, 0.4f, 1};
    row->SetColor(start);
    MeshRenderer* tile = TileRenderer(row, 0, 0);
    MeshRenderer* ramp = At(row->floor, {0, 0, 2})->gameObject()->GetComponent<MeshRenderer>();
    REQUIRE(ramp->gameObject()->name.starts_with("Ramp"));
    CHECK(ramp->sharedMaterial()->color() == start); // the plain paint does colour ramps

    row->SetColorAnimate(Color::Blue());
    // A few frames in, the tile only has to have left the start colour; the exact blend is checked
    // once the run is over.
    Frames(3);
    const Color midway = tile->sharedMaterial()->color();
    CHECK(midway != start);
    RunFor(1);
    // Without a builder the easing is a straight line; the last step applied is 31 of 32.
    CHECK(Approximately(tile->sharedMaterial()->color(), Color::Lerp(start, Color::Blue(), 31.0f / 32)));
    CHECK(ramp->sharedMaterial()->color() == start);
    CHECK(row->StoredColor() == start);

    // Works from the stored colour, not from the nearly blue tile left by the previous blend,
    // which is why the expected value below starts again at start.
    row->BonusColorAnimate();
    RunFor(2);
    // Towards the start colour's hue and brightness at full saturation: (0.8, 0, 0).
    CHECK(Approximately(tile->sharedMaterial()->color(), Color::Lerp(start, {0.8f, 0, 0, 1}, 0.99f)));
    CHECK(ramp->sharedMaterial()->color() == start);
}
