/*
 * Describes in code the objects the track is made of: modules of rows, the finish module, the
 * chest and the coin counter. The public functions return prefabs that carry a building function;
 * BuildModule makes the rows, BuildRow fills each with tiles, element pairs, a gate and saws, and
 * the small helpers at the top create nodes, renderers and colliders. A row is built with its
 * possible contents in place but mostly hidden, and its fields point to them, so a level is laid
 * out by switching parts on. Materials come from one shared palette.
 */
#include "src/scene/TrackTemplates.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/UnownedHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/level/Chest.h"
#include "src/level/Coin.h"
#include "src/level/CoinCounter.h"
#include "src/level/Gate.h"
#include "src/level/GateTop.h"
#include "src/level/Hole.h"
#include "src/level/LevelModule.h"
#include "src/level/LevelModuleRow.h"
#include "src/level/Obstacle.h"
#include "src/level/OnCollisionVictory.h"
#include "src/level/Pickup.h"
#include "src/level/Ramp.h"
#include "src/level/SpeedBoost.h"
#include "src/level/Stair.h"
#include "src/level/VictoryTrigger.h"

namespace stilt {
namespace {

using namespace engine;

// Geometry of the track.
constexpr float RowLength = 2;
constexpr float RowMiddle = 1;
constexpr float LaneWidth = 1.5f;
// Lane k has its centre at LaneCentre + k * LaneWidth on either side of x 0: 0.75, 2.25, 3.75. The
// third one ends at 4.5, which is TrackHalfWidth.
constexpr float LaneCentre = 0.75f;
constexpr float TileHeight = 1; // the floor surface is this far above the row's height
constexpr float StairZ = 1.8f;  // the character leaves a row 0.2 past its marker
// A little less than a lane by a row, 1.5 by 2, so a gap of 0.06 shows between neighbouring tiles.
constexpr Vector3 TileSize{1.44f, TileHeight, 1.94f};
constexpr float TrackHalfWidth = 3 * LaneWidth;

// Colliders (see the header).
constexpr Vector3 HoleBox{1.1f, 0.7f, 1.4f};
// Counted from the floor surface the box spans y -0.25 to 0.45. Like the boxes below it reaches
// under the surface, so it also meets what stands exactly on the floor.
constexpr Vector3 HoleCentre{0, 0.1f, 0};
constexpr Vector3 BoostBox{1.1f, 0.5f, 1.4f};
constexpr Vector3 BoostCentre{0, 0.15f, 0};
constexpr Vector3 RampBox{1.1f, 0.6f, 1.2f};
constexpr Vector3 RampCentre{0, 0.2f, 0.2f};
constexpr Vector3 PickupBox{1.1f, 0.8f, 0.8f};
constexpr Vector3 PickupCentre{0, 0.3f, 0};
constexpr Vector3 ObstacleBox{1.1f, 1.0f, 0.6f};
constexpr Vector3 ObstacleCentre{0, 0.4f, 0};
constexpr Vector3 CoinBox{0.9f, 1.2f, 0.8f};
// Coins float at CoinHeight, so their box is shifted down: counted from the floor surface it spans
// -0.2 to 1.0.
constexpr Vector3 CoinCentre{0, -0.1f, 0};
constexpr float CoinHeight = 0.5f; // above the floor surface
constexpr float BarThickness = 0.3f;
constexpr float BarReach = 20; // the bar's collider reaches this far up
constexpr Vector3 WallBox{12, 400, 1};
// Spans y -5 to 395 from its node and is 12 wide against a track of 9, so it is met at great
// heights and beyond the track's edges too.
constexpr Vector3 WallCentre{0, 195, 0};
constexpr float VictoryZ = 7; // inside the last row, before the chain ends at z 8

// A text that does not parse comes out magenta, so a typing mistake shows on screen instead of
// stopping the build.
Color Hex(const char* text) {
    return Color::FromHex(text).value_or(Color::Magenta());
}

// The palette lives as long as the process, so its handles need not count references (every
// renderer of the track copies one).
MaterialHandle Flat(const char* name, const char* hex) {
    // Each call makes a new material that is never freed, so it belongs in Palette's initialisers
    // and not in code that runs per module.
    auto* material = new Material("Lit");
    material->name = name;
    material->SetColor(Hex(hex));
    return UnownedHandle(material);
}

// Shared by every module, so unpainted parts batch.
struct Palette {
    MaterialHandle tile = Flat("Tile", "#F3F0FF");
    MaterialHandle frame = Flat("Frame", "#FF4F8B");
    MaterialHandle filler = Flat("Filler", "#B9A7EE");
    MaterialHandle water = Flat("Water", "#29B6F6");
    MaterialHandle boost = Flat("Boost", "#D500F9");
    MaterialHandle ramp = Flat("Ramp", "#1DE9B6");
    MaterialHandle coin = Flat("Coin", "#FFD600");
    MaterialHandle pickup = Flat("Pickup", "#00E676");
    MaterialHandle obstacle = Flat("Obstacle", "#FF1744");
    MaterialHandle gate = Flat("Gate", "#FF9100");
    MaterialHandle saw = Flat("Saw", "#B0BEC5");
    MaterialHandle podium = Flat("Podium", "#FFC400");
    MaterialHandle chest = Flat("Chest", "#8D6E63");
    MaterialHandle chestLid = Flat("ChestLid", "#FFB300");
    MaterialHandle banner = Flat("Banner", "#FFFFFF");
    MaterialHandle bannerDark = Flat("BannerDark", "#212121");
};

const Palette& Colors() {
    static const Palette* palette = new Palette();
    return *palette;
}

Transform* Node(Transform* parent, std::string name, const Vector3& position = Vector3::Zero()) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform()->SetLocalPosition(position);
    return object->transform();
}

// Inactive in the template. Hidden before anything is added to it, so nothing below it has to
// hear of the change.
Transform* HiddenNode(Transform* parent, std::string name, const Vector3& position = Vector3::Zero()) {
    Transform* t = Node(parent, std::move(name), position);
    t->gameObject()->SetActive(false);
    return t;
}

// A visible part of an object, placed in the object's own space: the track is thousands of such
// parts, and giving each its own object would double what a module costs to build.
MeshRenderer* Look(Transform* on, const MeshHandle& mesh, const MaterialHandle& material,
                   const Vector3& position, const Vector3& scale,
                   const Quaternion& rotation = Quaternion::Identity()) {
    // The placement is local to the object, so the object's own scale applies on top of it. One
    // object can carry several renderers this way.
    auto* renderer = on->gameObject()->AddComponent<MeshRenderer>(mesh, material);
    renderer->SetPlacement(position, rotation, scale);
    return renderer;
}

BoxCollider* Box(Transform* on, const Vector3& size, const Vector3& centre, bool trigger = true) {
    auto* collider = on->gameObject()->AddComponent<BoxCollider>(size, centre);
    collider->SetIsTrigger(trigger);
    return collider;
}

TextMesh* Label(Transform* parent, const Vector3& position, float size) {
    Transform* t = Node(parent, "Label", position);
    auto* text = t->gameObject()->AddComponent<TextMesh>();
    text->characterSize = size;
    text->anchor = TextAnchor::MiddleCenter;
    return text;
}

// An element child of a tile, in world units although the tile is scaled, on the floor surface.
Transform* TileElement(Transform* tile, const char* name) {
    // The tile is a unit box scaled by TileSize, so local y 0.5 is its top face. The inverse scale
    // cancels the tile's: 1.44 * (1 / 1.44) = 1.
    Transform* t = HiddenNode(tile, name, {0, 0.5f, 0});
    t->SetLocalScale({1 / TileSize.x, 1 / TileSize.y, 1 / TileSize.z});
    return t;
}

void BuildTile(Transform* pair, const char* name, float x, Stair* stair) {
    const Palette& c = Colors();
    Transform* tile = Node(pair, name, {x, TileHeight / 2, RowMiddle});
    tile->SetLocalScale(TileSize);
    tile->gameObject()->AddComponent<MeshRenderer>(Mesh::Box(), c.tile);

    // Water and boost plates are named "Background..." so painting a row never colours them.
    Transform* hole = TileElement(tile, "BackgroundHole");
    // The plate lies 0.4 to 0.5 below the surface, inside the tile's own box, so it is covered as
    // long as that box is drawn.
    Look(hole, Mesh::Box(), c.water, {0, -0.45f, 0}, {TileSize.x, 0.1f, TileSize.z});
    hole->gameObject()->AddComponent<Hole>();
    Box(hole, HoleBox, HoleCentre);

    Transform* boost = TileElement(tile, "BackgroundBoost");
    Look(boost, Mesh::Box(), c.boost, {0, 0.03f, 0}, {1.0f, 0.06f, 1.4f});
    // The plate ends at y 0.06 and the two stripes start there, so they lie on top of it.
    for (int i = 0; i < 2; ++i)
        Look(boost, Mesh::Box(), c.banner, {0, 0.07f, -0.3f + 0.6f * i}, {0.6f, 0.02f, 0.15f});
    boost->gameObject()->AddComponent<SpeedBoost>();
    Box(boost, BoostBox, BoostCentre);

    Transform* ramp = TileElement(tile, "Ramp");
    // Tilted by 20 degrees, the slab of length 1.7 rises by about 0.58: its ends lie near 0.01 and
    // 0.59 above the floor.
    Look(ramp, Mesh::Box(), c.ramp, {0, 0.3f, 0.1f}, {1.2f, 0.15f, 1.7f}, Quaternion::Euler(-20, 0, 0));
    auto* lift = ramp->gameObject()->AddComponent<Ramp>();
    // The ramp keeps the stair of its own row, which is why BuildRow makes the stair before the
    // tiles.
    lift->stair = stair;
    Box(ramp, RampBox, RampCentre);
}

// Four mirrored pairs of elements at the lane positions; make builds one element. The pairs start
// hidden: the builder shows the one a row asks for and hides the container of a row that asks for
// none, so a shown template pair would only be registered with physics to be taken out again.
template <class Make>
Transform* Pairs(Transform* row, const char* container, const char* pairName, const char* elementName,
                 float y, Make make) {
    Transform* parent = Node(row, container);
    for (int k = 0; k < LevelModule::PairsPerRow; ++k) {
        Transform* pair = HiddenNode(parent, pairName + std::to_string(k));
        // The same formula places the tiles, so an element stands on the tile with its index: k =
        // 1 gives -2.25 and 2.25.
        const float x = LaneCentre + LaneWidth * static_cast<float>(k);
        make(Node(pair, std::string(elementName) + "L", {-x, y, RowMiddle}));
        make(Node(pair, std::string(elementName) + "R", {x, y, RowMiddle}));
    }
    return parent;
}

void MakeCoin(Transform* t) {
    // The cylinder is squashed along its axis to a disc and turned 90 degrees about x, so its flat
    // face looks along the track.
    Look(t, Mesh::Cylinder(), Colors().coin, Vector3::Zero(), {0.7f, 0.12f, 0.7f},
         Quaternion::Euler(90, 0, 0));
    t->gameObject()->AddComponent<Coin>();
    Box(t, CoinBox, CoinCentre);
}

void MakePickup(Transform* t) {
    Look(t, Mesh::Box(), Colors().pickup, {0, 0.25f, 0}, {0.8f, 0.5f, 0.5f});
    t->gameObject()->AddComponent<Pickup>();
    Box(t, PickupBox, PickupCentre);
}

void MakeObstacle(Transform* t) {
    Look(t, Mesh::Box(), Colors().obstacle, {0, 0.4f, 0}, {1.0f, 0.8f, 0.5f});
    t->gameObject()->AddComponent<Obstacle>();
    Box(t, ObstacleBox, ObstacleCentre);
}

Gate* BuildGate(Transform* row) {
    const Palette& c = Colors();
    Transform* root = HiddenNode(row, "Gate", {0, TileHeight, RowMiddle});
    auto* gate = root->gameObject()->AddComponent<Gate>();
    Transform* pillars = Node(root, "PillarBase");
    // Each pillar stands from y 0 to 1 on its node, so scaling the node in y by h gives pillars of
    // height h that keep their feet on the floor.
    for (float side : {-1.0f, 1.0f})
        Look(pillars, Mesh::Box(), c.gate, {side * (TrackHalfWidth + 0.3f), 0.5f, 0}, {0.4f, 1, 0.4f});
    Transform* top = Node(root, "Top", {0, 0.5f, 0});
    Look(top, Mesh::Box(), c.gate, Vector3::Zero(), {2 * TrackHalfWidth + 1, BarThickness, BarThickness});
    top->gameObject()->AddComponent<GateTop>()->gate = gate;
    // The collider is 20.3 high around y 10, so it runs from -0.15, the bar's lower face, to
    // 20.15: there is room below the bar, while a jump over it still hits.
    Box(top, {2 * TrackHalfWidth + 0.5f, BarReach + BarThickness, 0.4f}, {0, BarReach / 2, 0});
    gate->pillarBase = pillars;
    gate->top = top;
    return gate;
}

GameObject* BuildSaws(Transform* row) {
    Transform* saws = HiddenNode(row, "Saws");
    const float x = LaneCentre + LaneWidth * 2;
    for (float side : {-1.0f, 1.0f}) {
        Transform* saw = Node(saws, side < 0 ? "SawL" : "SawR", {side * x, TileHeight, RowMiddle});
        // Turned about z, the disc stands on edge along the track. Its centre is 0.3 up and its
        // radius 0.6, so the lower part is sunk into the floor.
        Look(saw, Mesh::Cylinder(), Colors().saw, {0, 0.3f, 0}, {1.2f, 0.08f, 1.2f},
             Quaternion::Euler(0, 0, 90));
        saw->gameObject()->AddComponent<Obstacle>();
        Box(saw, ObstacleBox, ObstacleCentre);
    }
    return saws->gameObject();
}

// Row r starts at z 2r in the module, so row 3 covers 6 to 8. The parts are children of the row
// and are also stored in its fields, where they can be reached without a search by name.
LevelModuleRow* BuildRow(Transform* module, int r) {
    const Palette& c = Colors();
    Transform* rowT = Node(module, "Row" + std::to_string(r), {0, 0, RowLength * static_cast<float>(r)});
    auto* row = rowT->gameObject()->AddComponent<LevelModuleRow>();
    row->orderId = r;

    Transform* frame = Node(rowT, "FloorFrame", {0, 0, StairZ});
    auto* stair = frame->gameObject()->AddComponent<Stair>();
    stair->levelModuleRow = row;
    // The frame node is at StairZ, so RowMiddle - StairZ = -0.8 brings the rails back to the row's
    // middle. They rise from 0 to 1.1, which is 0.1 above the floor.
    for (float side : {-1.0f, 1.0f})
        Look(frame, Mesh::Box(), c.frame,
             {side * (TrackHalfWidth + 0.1f), TileHeight / 2 + 0.05f, RowMiddle - StairZ},
             {0.2f, TileHeight + 0.1f, 2});
    row->floorFrame = stair;

    Transform* filler = HiddenNode(rowT, "FloorBottom");
    // Reaches from the row's height, the underside of the tiles, down to -20.
    Look(filler, Mesh::Box(), c.filler, {0, -10, RowMiddle}, {2 * TrackHalfWidth, 20, RowLength});
    row->floorBottom = filler->gameObject();

    row->label = Label(rowT, {-(TrackHalfWidth + 1.2f), TileHeight + 0.8f, RowMiddle}, 0.6f);

    Transform* floor = Node(rowT, "Floor");
    for (int k = 0; k < LevelModule::PairsPerRow; ++k) {
        Transform* lane = Node(floor, "Lane" + std::to_string(k));
        const float x = LaneCentre + LaneWidth * static_cast<float>(k);
        BuildTile(lane, "TileL", -x, stair);
        BuildTile(lane, "TileR", x, stair);
    }
    row->floor = floor;
    row->coins = Pairs(rowT, "Coins", "CoinPair", "Coin", TileHeight + CoinHeight, MakeCoin);
    row->pickups = Pairs(rowT, "Pickups", "PickupPair", "Pickup", TileHeight, MakePickup);
    row->obstacles = Pairs(rowT, "Obstacles", "ObstaclePair", "Obstacle", TileHeight, MakeObstacle);
    row->gate = BuildGate(rowT);
    row->saws = BuildSaws(rowT);
    return row;
}

Chest* BuildChest() {
    const Palette& c = Colors();
    GameObject* root = GameObject::Create("Chest");
    Look(root->transform(), Mesh::Box(), c.chest, {0, 0.35f, 0}, {1.4f, 0.7f, 0.9f});
    // The node sits on the top edge of the chest at z -0.45 and the lid's mesh is moved 0.45
    // forward from it, so turning the node swings the lid as on a hinge.
    Transform* lid = Node(root->transform(), "Lid", {0, 0.7f, -0.45f});
    Look(lid, Mesh::Box(), c.chestLid, {0, 0.15f, 0.45f}, {1.5f, 0.3f, 1.0f});
    auto* animator = root->AddComponent<Animator>();
    animator->AddState("Idle", 1, true);
    animator->AddState("ChestOpen", 1, false);
    auto* chest = root->AddComponent<Chest>();
    chest->animator = animator;
    return chest;
}

// The podium is 4 long around z 10, so it starts at 8, where the rows end, and its top is level
// with the floor. The whole end is hidden until something activates it, trigger and chest
// included.
GameObject* BuildBonusFinal(Transform* module) {
    const Palette& c = Colors();
    Transform* end = HiddenNode(module, "BonusFinal");
    Look(end, Mesh::Box(), c.podium, {0, TileHeight / 2, 10}, {2 * TrackHalfWidth, TileHeight, 4});
    Chest* chest = BuildChest();
    chest->transform()->SetParent(end, false);
    chest->transform()->SetLocalPosition({0, TileHeight, 10.5f});
    Transform* trigger = Node(end, "VictoryTrigger", {0, 0, VictoryZ});
    trigger->gameObject()->AddComponent<VictoryTrigger>();
    Box(trigger, WallBox, WallCentre);
    return end->gameObject();
}

LevelModule* BuildModule(const char* name) {
    GameObject* root = GameObject::Create(name);
    auto* module = root->AddComponent<LevelModule>();
    module->label = Label(root->transform(), {0, TileHeight + 4, 0.5f}, 1.0f);
    for (int r = 0; r < LevelModule::RowsPerModule; ++r)
        module->rows.emplace_back(BuildRow(root->transform(), r));
    // A second pass, since a stair can point to its successor once that row exists. With four rows
    // it links 0 to 1, 1 to 2 and 2 to 3; the last stair's stairNext is not set here.
    for (int r = 0; r + 1 < LevelModule::RowsPerModule; ++r)
        module->Row(r)->floorFrame->stairNext = module->Row(r + 1)->floorFrame;
    module->bonusFinalObject = BuildBonusFinal(root->transform());
    return module;
}

// Needs a module whose rows are already built, as the line hangs on row 0.
void AddFinishLine(LevelModule* module) {
    const Palette& c = Colors();
    Transform* line = Node(module->Row(0)->transform(), "FinishLine", {0, TileHeight, RowMiddle});
    auto* finish = line->gameObject()->AddComponent<OnCollisionVictory>();
    Box(line, WallBox, WallCentre);
    for (float side : {-1.0f, 1.0f})
        Look(line, Mesh::Box(), c.banner, {side * (TrackHalfWidth + 0.3f), 2.5f, 0}, {0.3f, 5, 0.3f});
    // Ten boards of 0.9 make up the track's 9: the first is centred at -4.05 and starts at -4.5,
    // the last ends at 4.5. Even boards are light, odd ones dark.
    for (int i = 0; i < 10; ++i)
        Look(line, Mesh::Box(), i % 2 ? c.bannerDark : c.banner,
             {-TrackHalfWidth + 0.45f + 0.9f * static_cast<float>(i), 4.8f, 0}, {0.9f, 0.6f, 0.2f});
    for (float side : {-1.0f, 1.0f}) {
        Transform* confetti = Node(line, side < 0 ? "ConfettiL" : "ConfettiR", {side * TrackHalfWidth, 1, 0});
        confetti->SetLocalRotation(Quaternion::Euler(-60, 0, 0));
        auto* effect = confetti->gameObject()->AddComponent<ParticleEffect>();
        // With no loop and no steady emission below, the effect is a single burst of 60.
        effect->loop = false;
        effect->duration = 1.5f;
        effect->burstCount = 60;
        effect->emissionRate = 0;
        effect->startSpeed = 9;
        effect->startSize = 0.25f;
        effect->startLifetime = 2.5f;
        effect->gravityModifier = 0.5f;
        effect->shapeAngle = 35;
        effect->startColor = Hex("#FF4081");
        // Left inactive so that the burst does not play as soon as the track stands; finish gets
        // both objects in its list.
        confetti->gameObject()->SetActive(false);
        finish->confetti.emplace_back(confetti->gameObject());
    }
}

} // namespace

// Nothing is built here: the prefab carries a name and the function that builds the module when it
// is called.
Prefab<LevelModule> LevelModuleTemplate() {
    return {"LevelModule", [] { return BuildModule("LevelModule"); }};
}

// The definition is captured by copy, because the reference may be gone by the time the function
// runs. The finish module is an ordinary module with that definition and the finish line added on
// top.
Prefab<LevelModule> FinishModuleTemplate(const LevelModuleDefinition& finish) {
    return {"LevelModuleFinish", [finish] {
                LevelModule* module = BuildModule("LevelModuleFinish");
                module->levelModuleDefinition = finish;
                AddFinishLine(module);
                return module;
            }};
}

Prefab<Chest> ChestTemplate() {
    return {"Chest", BuildChest};
}

Prefab<CoinCounter> CoinCounterTemplate() {
    return {"CoinCounter", [] {
                GameObject* root = GameObject::Create("CoinCounter");
                root->AddComponent<RectTransform>();
                auto* text = root->AddComponent<Text>();
                text->text = "0";
                text->fontSize = 48;
                text->alignment = TextAnchor::MiddleCenter;
                // The counter is for show, so touches pass through it to what lies below.
                text->raycastTarget = false;
                auto* counter = root->AddComponent<CoinCounter>();
                counter->label = text;
                return counter;
            }};
}

} // namespace stilt
