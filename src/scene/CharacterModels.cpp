/*
 * Assembles the playable characters in code from boxes, balls, cylinders and cones.
 * CharacterModelTemplate finds the build function by the entry's model name and wraps it in a
 * prefab; when the prefab runs it, a ModelKit creates the root with its Player, Animator and pose,
 * the build function adds the coloured parts, and the finished Player is returned. Parts hang from
 * the "Figure" child or from one of the arms, so the pose can move them in groups. Sizes and
 * positions are in the figure's space, with the feet at y = 0 and the face towards +z.
 */
#include "src/scene/CharacterModels.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "src/character/CharacterModelPose.h"
#include "src/collection/Player.h"

namespace stilt {
namespace {

using namespace engine;

constexpr Color Skin{1.0f, 0.8f, 0.64f, 1};
constexpr Color DarkSkin{0.62f, 0.42f, 0.3f, 1};
constexpr Color Black{0.08f, 0.08f, 0.1f, 1};
constexpr Color White{0.97f, 0.97f, 1.0f, 1};

// A cone of diameter 1 and height 1 around y, apex up, fitting the unit box like the other
// primitives. Built once and shared, so its draws batch like theirs.
MeshHandle Cone() {
    static const MeshHandle cone = [] {
        // Each segment adds one side triangle and one base triangle with vertices of their own, so
        // the mesh has 20 * 2 * 3 = 120 vertices. Sharing them would blend the normals of the side
        // and the base and soften the rim.
        constexpr int Segments = 20;
        auto mesh = std::make_shared<Mesh>("Cone");
        std::vector<Vector3> positions, normals;
        std::vector<std::uint32_t> triangles;
        auto add = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 na, Vector3 nb, Vector3 nc, Vector3 outward) {
            // Front faces are wound so that Cross(b - a, c - a) points out of them.
            if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0) {
                // Swapping two corners reverses the winding. Their normals are swapped with them,
                // or each would end up on the other's corner.
                std::swap(b, c);
                std::swap(nb, nc);
            }
            for (auto [p, n] : {std::pair{a, na}, std::pair{b, nb}, std::pair{c, nc}}) {
                // The index is the count before the vertex is added, so this line has to stay
                // ahead of the push: the first triangle gets 0, 1, 2 and the next 3, 4, 5.
                triangles.push_back(static_cast<std::uint32_t>(positions.size()));
                positions.push_back(p);
                normals.push_back(n);
            }
        };
        const Vector3 apex{0, 0.5f, 0}, centre{0, -0.5f, 0}, down{0, -1, 0};
        for (int i = 0; i < Segments; ++i) {
            // A segment covers 360 / 20 = 18 degrees. The last one, i = 19, ends at a full turn,
            // which brings it back to the first rim point and closes the cone.
            float a0 = 2 * Mathf::PI * static_cast<float>(i) / Segments;
            float a1 = 2 * Mathf::PI * static_cast<float>(i + 1) / Segments;
            Vector3 r0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)};
            Vector3 r1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
            // The side's slope is 1 up for 0.5 out, so its normal leans 0.5 up for 1 out.
            Vector3 n0 = Vector3{std::cos(a0), 0.5f, std::sin(a0)}.Normalized();
            // At angle 0 the normal is (1, 0.5, 0) divided by its length 1.118, about (0.89, 0.45,
            // 0).
            Vector3 n1 = Vector3{std::cos(a1), 0.5f, std::sin(a1)}.Normalized();
            // The apex has no single normal, so each side triangle uses the direction halfway
            // between its two rim normals. The same direction tells `add` which way is out.
            Vector3 middle = (n0 + n1).Normalized();
            // The order of the corners given here does not matter, because `add` corrects it. For
            // i = 0 the side's cross product is about (-0.15, -0.08, -0.02), which points inwards,
            // so r0 and r1 are swapped.
            add(apex, r0, r1, middle, n0, n1, middle);
            add(centre, r1, r0, down, down, down, down);
        }
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(std::move(triangles));
        return MeshHandle(mesh);
    }();
    return cone;
}

// Makes a new material on each call, so two parts of equal colour still have separate materials.
// To share one, keep the handle and pass it to several parts, as Arms does.
MaterialHandle Paint(const char* name, Color color) {
    auto material = std::make_shared<Material>("Lit");
    material->name = name;
    material->SetColor(color);
    return material;
}

// One model being assembled: its rig, and helpers that add parts to it.
class ModelKit {
public:
    explicit ModelKit(const CollectibleDefinition& entry) {
        // The constructor builds the rig that the models have in common; the build functions add
        // nothing but parts. The entry's fields are copied to the Player, so the entry is not
        // needed once the model stands.
        model = GameObject::Create(entry.id);
        model->transform()->SetLocalPosition({0, 0.1f, 0});
        player = model->AddComponent<Player>();
        player->id = entry.id;
        player->type = entry.type;
        player->price = entry.price;
        player->mugShot = entry.mugShot;
        player->preview = entry.preview;

        auto* animator = model->AddComponent<Animator>();
        // The SkateBoarding parameter moves the animator between Idle and Skate in both
        // directions. Jump, Fall and ChestOpen have no transitions here, so that parameter alone
        // does not lead to them. The state and parameter names are plain strings and must match
        // those used by the code that drives the animator.
        animator->AddState("Idle", 1.5f, true);
        animator->AddState("Skate", 0.6f, true);
        animator->AddState("Jump", 0.6f, true);
        animator->AddState("Fall", 0.8f, false);
        animator->AddState("ChestOpen", 1.0f, false);
        animator->AddTransition("Idle", "Skate", "SkateBoarding", true);
        animator->AddTransition("Skate", "Idle", "SkateBoarding", false);

        // The parts hang from this child and not from the model itself, so the pose, which is
        // given it, can move the body as a whole while the model keeps its own lift of 0.1.
        figure = GameObject::Create("Figure", model->transform())->transform();
        pose = model->AddComponent<CharacterModelPose>();
        pose->animator = animator;
        pose->figure = figure;
    }

    // Points into the model being built. The kit is a short-lived helper: it goes out of scope
    // after the build, and the objects it created live on.
    Player* player = nullptr;
    Transform* figure = nullptr;

    // The primitives fit a unit box, so `scale` is the part's size and `position` its centre: a
    // height of 0.44 at y = 0.22 spans 0 to 0.44. Angles are in degrees. Without a parent the part
    // hangs from the figure; with one, its position is relative to that parent.
    GameObject* Part(const char* name, MeshHandle mesh, const MaterialHandle& material, Vector3 position,
                     Vector3 scale, Vector3 euler = {0, 0, 0}, Transform* parent = nullptr) {
        GameObject* part = GameObject::Create(name, parent ? parent : figure);
        part->transform()->SetLocalPosition(position);
        part->transform()->SetLocalRotation(Quaternion::Euler(euler));
        part->transform()->SetLocalScale(scale);
        part->AddComponent<MeshRenderer>(std::move(mesh), material);
        return part;
    }
    // Paints the part with a material of its own, named after the part. The shape helpers below go
    // through this overload and differ just in the mesh.
    GameObject* Part(const char* name, MeshHandle mesh, Color color, Vector3 position, Vector3 scale,
                     Vector3 euler = {0, 0, 0}, Transform* parent = nullptr) {
        return Part(name, std::move(mesh), Paint(name, color), position, scale, euler, parent);
    }
    GameObject* Box(const char* name, Color color, Vector3 position, Vector3 scale, Vector3 euler = {0, 0, 0},
                    Transform* parent = nullptr) {
        return Part(name, Mesh::Box(), color, position, scale, euler, parent);
    }
    GameObject* Ball(const char* name, Color color, Vector3 position, Vector3 scale,
                     Vector3 euler = {0, 0, 0}, Transform* parent = nullptr) {
        return Part(name, Mesh::Sphere(), color, position, scale, euler, parent);
    }
    GameObject* Tube(const char* name, Color color, Vector3 position, Vector3 scale,
                     Vector3 euler = {0, 0, 0}, Transform* parent = nullptr) {
        return Part(name, Mesh::Cylinder(), color, position, scale, euler, parent);
    }
    GameObject* Spike(const char* name, Color color, Vector3 position, Vector3 scale,
                      Vector3 euler = {0, 0, 0}, Transform* parent = nullptr) {
        return Part(name, Cone(), color, position, scale, euler, parent);
    }

    // Two arms at the shoulders (x = +-shoulderX at height shoulderY), each a sleeve of that size
    // hanging from it. Returns the right arm's transform, for what the hand holds.
    Transform* Arms(float shoulderX, float shoulderY, Vector3 sleeve, Color color, bool round = false) {
        // Stays null unless shoulderX is above 0. With 0 both sides would count as the right arm,
        // and what the hand holds would hang from the figure instead.
        Transform* right = nullptr;
        // Both sleeves share one material, so they draw together.
        MaterialHandle material = Paint("Sleeve", color);
        for (float x : {-shoulderX, shoulderX}) {
            GameObject* arm = GameObject::Create(x < 0 ? "ArmLeft" : "ArmRight", figure);
            // The arm is an empty pivot at the shoulder and carries no scale. Turning it swings
            // the sleeve from its upper end, and things hung from it later are not stretched by
            // the sleeve's size.
            arm->transform()->SetLocalPosition({x, shoulderY, 0});
            // The centre lies a little less than half a sleeve down, so the top reaches slightly
            // over the pivot: a sleeve of 0.42 runs from about +0.008 to -0.412.
            Vector3 at{0, -sleeve.y * 0.48f, 0};
            Part("Sleeve", round ? Mesh::Sphere() : Mesh::Box(), material, at, sleeve, {0, 0, 0},
                 arm->transform());
            (x < 0 ? pose->armLeft : pose->armRight) = arm->transform();
            if (x > 0) right = arm->transform();
        }
        return right;
    }
    // Set by Arms, so a build function has to call that first.
    Transform* LeftArm() const { return pose->armLeft.get(); }

private:
    // The root object: it carries the Player, the Animator and the pose, and the figure is its
    // child.
    GameObject* model = nullptr;
    CharacterModelPose* pose = nullptr;
};

// The rider every install starts with: orange shirt, blue trousers.
void BuildDefault(ModelKit& kit) {
    // The proportions here recur in several other models: legs from 0 to 0.44, a torso from 0.43
    // to 0.89 that overlaps them slightly, then the head. The arms' inner sides are at 0.27 - 0.05
    // = 0.22, just outside the torso's 0.21, so they can swing without cutting into it.
    kit.Box("Legs", {0.15f, 0.4f, 0.95f, 1}, {0, 0.22f, 0}, {0.3f, 0.44f, 0.22f});
    kit.Box("Torso", {1.0f, 0.6f, 0.1f, 1}, {0, 0.66f, 0}, {0.42f, 0.46f, 0.28f});
    kit.Ball("Head", Skin, {0, 1.08f, 0}, {0.34f, 0.34f, 0.34f});
    kit.Arms(0.27f, 0.86f, {0.1f, 0.42f, 0.1f}, {1.0f, 0.6f, 0.1f, 1});
}

// Boxy steel with a battery on its back and an antenna.
void BuildRobot(ModelKit& kit) {
    constexpr Color Steel{0.62f, 0.66f, 0.72f, 1}, Dark{0.3f, 0.33f, 0.4f, 1}, Battery{1.0f, 0.78f, 0.1f, 1};
    for (float x : {-0.1f, 0.1f})
        kit.Box("Leg", Dark, {x, 0.2f, 0}, {0.13f, 0.4f, 0.16f});
    kit.Box("Torso", Steel, {0, 0.64f, 0}, {0.5f, 0.46f, 0.32f});
    // Its front face is at -0.21 + 0.05 = -0.16, exactly the back of the torso, and the cap stands
    // on its top at 0.81.
    kit.Box("Battery", Battery, {0, 0.66f, -0.21f}, {0.32f, 0.3f, 0.1f});
    kit.Box("BatteryCap", Dark, {0, 0.84f, -0.21f}, {0.12f, 0.06f, 0.06f});
    kit.Box("Neck", Dark, {0, 0.9f, 0}, {0.12f, 0.08f, 0.12f});
    kit.Box("Head", Steel, {0, 1.07f, 0}, {0.36f, 0.28f, 0.3f});
    kit.Box("Visor", {0.2f, 0.95f, 1.0f, 1}, {0, 1.09f, 0.15f}, {0.28f, 0.08f, 0.02f});
    // A cylinder stands along y; a quarter turn around z lays it sideways, so its height of 0.05
    // becomes the thickness of the ear.
    for (float x : {-0.2f, 0.2f})
        kit.Tube("Ear", Dark, {x, 1.07f, 0}, {0.12f, 0.05f, 0.12f}, {0, 0, 90});
    kit.Tube("Antenna", Dark, {0, 1.3f, 0}, {0.03f, 0.2f, 0.03f});
    kit.Ball("AntennaTip", {1.0f, 0.2f, 0.2f, 1}, {0, 1.43f, 0}, {0.1f, 0.1f, 0.1f});
    // The claws are placed in the arms' space and so follow their swing: -0.44 is measured down
    // from the shoulder at 0.82, which puts them at height 0.38 while the arm hangs.
    Transform* right = kit.Arms(0.32f, 0.82f, {0.12f, 0.4f, 0.12f}, Steel);
    for (Transform* arm : {kit.LeftArm(), right})
        kit.Box("Claw", Dark, {0, -0.44f, 0}, {0.16f, 0.08f, 0.16f}, {0, 0, 0}, arm);
}

// Slim and dark, with a red headband whose tails fly behind and a sword on the back.
void BuildNinja(ModelKit& kit) {
    constexpr Color Suit{0.1f, 0.1f, 0.16f, 1}, Band{0.9f, 0.1f, 0.15f, 1};
    kit.Box("Legs", Suit, {0, 0.22f, 0}, {0.26f, 0.44f, 0.2f});
    kit.Box("Torso", Suit, {0, 0.65f, 0}, {0.36f, 0.44f, 0.24f});
    // Slightly larger than the torso, 0.38 against 0.36 in width and 0.26 against 0.24 in depth,
    // because faces in the same plane would flicker. Belts and bands on the other models stand out
    // in the same way.
    kit.Box("Belt", Band, {0, 0.46f, 0}, {0.38f, 0.06f, 0.26f});
    kit.Ball("Head", Suit, {0, 1.04f, 0}, {0.32f, 0.32f, 0.32f});
    kit.Box("EyeSlit", Skin, {0, 1.06f, 0.14f}, {0.2f, 0.05f, 0.04f});
    kit.Tube("Headband", Band, {0, 1.1f, 0}, {0.34f, 0.06f, 0.34f});
    // The tails are turned 15 degrees to opposite sides and pitched by different amounts, so they
    // spread instead of lying in one plane.
    kit.Box("BandTailLeft", Band, {-0.05f, 1.04f, -0.24f}, {0.05f, 0.04f, 0.22f}, {25, -15, 0});
    kit.Box("BandTailRight", Band, {0.05f, 1.0f, -0.22f}, {0.05f, 0.04f, 0.2f}, {40, 15, 0});
    // Blade and hilt share the 35 degree roll and lie on one slanted line. Their centres are about
    // 0.34 apart, less than the two half lengths, 0.31 + 0.08, so they meet without a gap. Moving
    // or turning one means doing the same to the other.
    kit.Box("Blade", {0.8f, 0.82f, 0.88f, 1}, {0.02f, 0.72f, -0.15f}, {0.04f, 0.62f, 0.02f}, {0, 0, 35});
    kit.Box("Hilt", {0.45f, 0.25f, 0.1f, 1}, {-0.18f, 1.0f, -0.15f}, {0.05f, 0.16f, 0.05f}, {0, 0, 35});
    kit.Arms(0.24f, 0.84f, {0.09f, 0.4f, 0.09f}, Suit);
}

// A striped shirt, a beard, an eye patch and a wide black hat.
void BuildPirate(ModelKit& kit) {
    constexpr Color Red{0.9f, 0.15f, 0.15f, 1}, Brown{0.35f, 0.2f, 0.1f, 1}, Gold{1.0f, 0.8f, 0.2f, 1};
    kit.Box("Legs", Brown, {0, 0.22f, 0}, {0.3f, 0.44f, 0.22f});
    // Centres at 0.5, 0.65 and 0.8 with a height of 0.15 stack without gaps from 0.425 to 0.875,
    // in red, white and red. Together they are the torso, so there is no separate box for it.
    for (int i = 0; i < 3; ++i)
        kit.Box("Stripe", i % 2 ? White : Red, {0, 0.5f + 0.15f * static_cast<float>(i), 0},
                {0.44f, 0.15f, 0.28f});
    kit.Box("Belt", Black, {0, 0.45f, 0}, {0.46f, 0.06f, 0.3f});
    kit.Box("Buckle", Gold, {0, 0.45f, 0.15f}, {0.08f, 0.06f, 0.02f});
    kit.Ball("Head", Skin, {0, 1.06f, 0}, {0.34f, 0.34f, 0.34f});
    kit.Box("Beard", {0.3f, 0.15f, 0.05f, 1}, {0, 0.96f, 0.1f}, {0.26f, 0.16f, 0.14f});
    kit.Box("Patch", Black, {0.07f, 1.1f, 0.16f}, {0.09f, 0.08f, 0.03f});
    kit.Box("PatchStrap", Black, {0, 1.13f, 0}, {0.36f, 0.03f, 0.36f}, {0, 0, -12});
    kit.Tube("HatBrim", Black, {0, 1.23f, 0}, {0.56f, 0.04f, 0.5f});
    kit.Tube("HatCrown", Black, {0, 1.31f, 0}, {0.34f, 0.14f, 0.34f});
    // Its centre lies on the crown's surface, at radius 0.17, so half of the flattened ball shows.
    kit.Ball("Skull", White, {0, 1.32f, 0.17f}, {0.07f, 0.07f, 0.03f});
    kit.Arms(0.28f, 0.86f, {0.1f, 0.42f, 0.1f}, Red);
}

// A bulky white suit, a round helmet with a gold visor and a life-support pack.
void BuildAstronaut(ModelKit& kit) {
    constexpr Color Suit{0.95f, 0.95f, 0.97f, 1}, Grey{0.55f, 0.58f, 0.64f, 1}, Orange{1.0f, 0.45f, 0.1f, 1};
    for (float x : {-0.1f, 0.1f}) {
        kit.Box("Leg", Suit, {x, 0.24f, 0}, {0.17f, 0.4f, 0.24f});
        kit.Box("Boot", Grey, {x, 0.05f, 0.02f}, {0.19f, 0.1f, 0.28f});
    }
    kit.Box("Torso", Suit, {0, 0.67f, 0}, {0.5f, 0.5f, 0.34f});
    kit.Box("ChestPanel", {0.2f, 0.45f, 0.95f, 1}, {0, 0.7f, 0.175f}, {0.2f, 0.14f, 0.02f});
    kit.Box("Pack", Grey, {0, 0.72f, -0.26f}, {0.4f, 0.46f, 0.18f});
    for (float x : {-0.1f, 0.1f})
        kit.Tube("Tank", Orange, {x, 0.72f, -0.37f}, {0.12f, 0.38f, 0.12f});
    kit.Ball("Helmet", Suit, {0, 1.12f, 0}, {0.46f, 0.44f, 0.46f});
    // Most of this ball is hidden inside the helmet. Its front reaches 0.1 + 0.15 = 0.25 against
    // the helmet's 0.23, so the visor is the shallow cap that comes through.
    kit.Ball("Visor", {1.0f, 0.72f, 0.15f, 1}, {0, 1.13f, 0.1f}, {0.36f, 0.28f, 0.3f});
    Transform* right = kit.Arms(0.31f, 0.86f, {0.14f, 0.42f, 0.14f}, Suit);
    // In the arm's space the patch runs from x = 0 to 0.08, while the sleeve ends at 0.07, so it
    // shows 0.01 proud on the outer side.
    kit.Box("Patch", Orange, {0.04f, -0.12f, 0}, {0.08f, 0.1f, 0.12f}, {0, 0, 0}, right);
}

// A purple robe, a tall pointed hat, a long white beard and a glowing staff.
void BuildWizard(ModelKit& kit) {
    constexpr Color Robe{0.45f, 0.2f, 0.8f, 1}, Hat{0.3f, 0.12f, 0.6f, 1}, Star{1.0f, 0.9f, 0.3f, 1};
    // The cone narrows to its tip at 0.76, inside the torso box, which starts at 0.48 and gives
    // the upper body its width.
    kit.Spike("Robe", Robe, {0, 0.38f, 0}, {0.62f, 0.76f, 0.56f});
    kit.Box("Torso", Robe, {0, 0.66f, 0}, {0.38f, 0.36f, 0.26f});
    kit.Box("Sash", Star, {0, 0.52f, 0}, {0.4f, 0.05f, 0.28f});
    kit.Ball("Head", Skin, {0, 1.0f, 0}, {0.3f, 0.3f, 0.3f});
    // Turned upside down by the 180 degrees around x: the wide end is under the face at 1.0 and
    // the tip hangs at 0.64.
    kit.Spike("Beard", White, {0, 0.82f, 0.12f}, {0.26f, 0.36f, 0.14f}, {180, 0, 0});
    kit.Tube("HatBrim", Hat, {0, 1.13f, 0}, {0.54f, 0.03f, 0.54f});
    // A negative turn around x tips the point backwards, towards -z.
    kit.Spike("Hat", Hat, {0, 1.42f, 0}, {0.38f, 0.56f, 0.38f}, {-12, 0, 0});
    kit.Ball("HatStar", Star, {0, 1.3f, 0.15f}, {0.07f, 0.07f, 0.03f});
    // The staff and its gem belong to the right arm and swing with it. The staff ends at -0.3 +
    // 0.275 = -0.025, inside the gem, which sits at shoulder height.
    Transform* right = kit.Arms(0.24f, 0.8f, {0.12f, 0.38f, 0.12f}, Robe);
    kit.Tube("Staff", {0.5f, 0.3f, 0.12f, 1}, {0.0f, -0.3f, 0.05f}, {0.04f, 0.55f, 0.04f}, {0, 0, 0}, right);
    kit.Ball("StaffGem", {0.3f, 1.0f, 0.95f, 1}, {0.0f, 0.0f, 0.05f}, {0.12f, 0.12f, 0.12f}, {0, 0, 0},
             right);
}

// Steel armour, a closed helmet with a plume, a red cape and a blue shield.
void BuildKnight(ModelKit& kit) {
    constexpr Color Steel{0.66f, 0.69f, 0.75f, 1}, Blue{0.15f, 0.3f, 0.85f, 1}, Gold{1.0f, 0.8f, 0.2f, 1},
        Red{0.85f, 0.1f, 0.12f, 1};
    kit.Box("Legs", Steel, {0, 0.22f, 0}, {0.3f, 0.44f, 0.22f});
    kit.Box("Torso", Steel, {0, 0.66f, 0}, {0.46f, 0.46f, 0.3f});
    // As deep as the torso but moved 0.01 forward, so it shows in front and its back stays hidden
    // inside the steel.
    kit.Box("Tabard", Blue, {0, 0.6f, 0.01f}, {0.3f, 0.5f, 0.3f});
    kit.Box("Cape", Red, {0, 0.56f, -0.18f}, {0.44f, 0.66f, 0.03f}, {-8, 0, 0});
    kit.Tube("Helmet", Steel, {0, 1.08f, 0}, {0.34f, 0.3f, 0.34f});
    kit.Ball("HelmetTop", Steel, {0, 1.22f, 0}, {0.34f, 0.16f, 0.34f});
    kit.Box("Slit", Black, {0, 1.1f, 0.16f}, {0.24f, 0.04f, 0.03f});
    kit.Box("Crest", Gold, {0, 1.28f, 0}, {0.04f, 0.08f, 0.3f});
    kit.Ball("Plume", {1.0f, 0.95f, 0.3f, 1}, {0, 1.38f, -0.08f}, {0.1f, 0.22f, 0.34f}, {-25, 0, 0});
    for (float x : {-0.27f, 0.27f})
        kit.Ball("Pauldron", Gold, {x, 0.88f, 0}, {0.18f, 0.12f, 0.2f});
    kit.Arms(0.28f, 0.86f, {0.1f, 0.42f, 0.1f}, Steel);
    // Outwards on the left arm is -x, so the gold bars, at -0.09, lie on the outer face of the
    // shield, whose centre is at -0.06. Hung from the right arm, these offsets would need the
    // opposite sign.
    Transform* left = kit.LeftArm();
    kit.Box("Shield", Blue, {-0.06f, -0.26f, 0}, {0.05f, 0.4f, 0.32f}, {0, 0, 0}, left);
    kit.Box("ShieldBar", Gold, {-0.09f, -0.26f, 0}, {0.02f, 0.36f, 0.06f}, {0, 0, 0}, left);
    kit.Box("ShieldCross", Gold, {-0.09f, -0.2f, 0}, {0.02f, 0.06f, 0.28f}, {0, 0, 0}, left);
}

// Small and green with a big head, black eyes and two bobbled antennae.
void BuildAlien(ModelKit& kit) {
    constexpr Color Green{0.35f, 0.9f, 0.35f, 1}, Suit{0.75f, 0.78f, 0.85f, 1}, Pink{1.0f, 0.35f, 0.7f, 1};
    kit.Box("Legs", Green, {0, 0.15f, 0}, {0.24f, 0.3f, 0.2f});
    kit.Box("Torso", Suit, {0, 0.46f, 0}, {0.36f, 0.34f, 0.26f});
    kit.Box("Collar", Pink, {0, 0.64f, 0}, {0.3f, 0.04f, 0.22f});
    kit.Ball("Head", Green, {0, 0.92f, 0}, {0.56f, 0.48f, 0.5f});
    // The sign of x mirrors both sides. A roll of -20 on the right takes the top of an upright
    // part towards +x, and +20 on the left towards -x, so eyes and antennae lean outwards. The
    // multiples of x put an antenna at 0.144 and its ball further out at 0.24.
    for (float x : {-0.12f, 0.12f}) {
        kit.Ball("Eye", Black, {x, 0.94f, 0.21f}, {0.14f, 0.18f, 0.06f}, {0, 0, x < 0 ? 20.0f : -20.0f});
        kit.Tube("Antenna", Green, {x * 1.2f, 1.24f, 0}, {0.03f, 0.24f, 0.03f},
                 {0, 0, x < 0 ? 20.0f : -20.0f});
        kit.Ball("AntennaBall", Pink, {x * 2.0f, 1.36f, 0}, {0.1f, 0.1f, 0.1f});
    }
    kit.Arms(0.22f, 0.6f, {0.08f, 0.32f, 0.08f}, Green);
}

// A white jacket, a red neckerchief and the tall puffed hat.
void BuildChef(ModelKit& kit) {
    constexpr Color Check{0.35f, 0.35f, 0.4f, 1}, Red{0.9f, 0.15f, 0.15f, 1};
    kit.Box("Legs", Check, {0, 0.22f, 0}, {0.3f, 0.44f, 0.22f});
    kit.Box("Jacket", White, {0, 0.66f, 0}, {0.44f, 0.46f, 0.3f});
    for (float y : {0.58f, 0.7f})
        kit.Ball("Button", Black, {0.08f, y, 0.15f}, {0.04f, 0.04f, 0.02f});
    kit.Box("Apron", {0.9f, 0.9f, 0.92f, 1}, {0, 0.4f, 0.12f}, {0.34f, 0.4f, 0.04f});
    kit.Tube("Neckerchief", Red, {0, 0.9f, 0}, {0.28f, 0.06f, 0.24f});
    kit.Ball("Head", Skin, {0, 1.07f, 0}, {0.34f, 0.34f, 0.34f});
    kit.Box("Moustache", {0.3f, 0.18f, 0.08f, 1}, {0, 1.03f, 0.16f}, {0.16f, 0.04f, 0.04f});
    kit.Tube("HatBand", White, {0, 1.3f, 0}, {0.32f, 0.2f, 0.32f});
    // Starts at 1.33, below the band's top at 1.4, so the puff swells out of the band without a
    // gap.
    kit.Ball("HatPuff", White, {0, 1.46f, 0}, {0.44f, 0.26f, 0.44f});
    Transform* right = kit.Arms(0.28f, 0.86f, {0.11f, 0.42f, 0.11f}, White);
    kit.Box("Spatula", {0.6f, 0.62f, 0.66f, 1}, {0, -0.5f, 0.08f}, {0.1f, 0.02f, 0.16f}, {0, 0, 0}, right);
}

// Three snowballs, coal buttons, a carrot nose, a top hat, a red scarf and twig arms.
void BuildSnowman(ModelKit& kit) {
    constexpr Color Snow{0.96f, 0.98f, 1.0f, 1}, Red{0.9f, 0.15f, 0.2f, 1}, Twig{0.45f, 0.28f, 0.12f, 1};
    // The three balls overlap, or they would touch in single points: they span 0 to 0.54, 0.49 to
    // 0.91 and 0.88 to 1.2.
    kit.Ball("Base", Snow, {0, 0.27f, 0}, {0.58f, 0.54f, 0.58f});
    kit.Ball("Middle", Snow, {0, 0.7f, 0}, {0.44f, 0.42f, 0.44f});
    kit.Ball("Head", Snow, {0, 1.04f, 0}, {0.32f, 0.32f, 0.32f});
    for (float y : {0.62f, 0.76f})
        kit.Ball("Coal", Black, {0, y, 0.21f}, {0.06f, 0.06f, 0.04f});
    // A quarter turn around x points the cone's tip forward. It runs from z = 0.13 to 0.31, and
    // its base is sunk in the head, whose radius is 0.16.
    kit.Spike("Carrot", {1.0f, 0.5f, 0.1f, 1}, {0, 1.03f, 0.22f}, {0.07f, 0.18f, 0.07f}, {90, 0, 0});
    kit.Tube("Scarf", Red, {0, 0.9f, 0}, {0.34f, 0.07f, 0.34f});
    kit.Box("ScarfTail", Red, {0.08f, 0.78f, -0.17f}, {0.09f, 0.22f, 0.03f}, {10, 0, 8});
    kit.Tube("HatBrim", Black, {0, 1.19f, 0}, {0.38f, 0.03f, 0.38f});
    kit.Tube("Hat", Black, {0, 1.32f, 0}, {0.24f, 0.26f, 0.24f});
    kit.Tube("HatBand", Red, {0, 1.23f, 0}, {0.25f, 0.04f, 0.25f});
    kit.Arms(0.22f, 0.78f, {0.035f, 0.46f, 0.035f}, Twig);
}

// A wide-brimmed brown hat, a leather vest over a red shirt, jeans and boots.
void BuildCowboy(ModelKit& kit) {
    constexpr Color Jeans{0.2f, 0.35f, 0.7f, 1}, Shirt{0.85f, 0.2f, 0.2f, 1}, Leather{0.5f, 0.3f, 0.14f, 1};
    for (float x : {-0.08f, 0.08f}) {
        kit.Box("Leg", Jeans, {x, 0.24f, 0}, {0.13f, 0.4f, 0.2f});
        kit.Box("Boot", {0.3f, 0.17f, 0.08f, 1}, {x, 0.06f, 0.03f}, {0.15f, 0.12f, 0.26f});
    }
    kit.Box("Shirt", Shirt, {0, 0.66f, 0}, {0.42f, 0.46f, 0.26f});
    // An open vest: the back and two front panels, the shirt showing between them.
    kit.Box("Vest", Leather, {0, 0.66f, -0.12f}, {0.44f, 0.42f, 0.04f});
    // The panels cover x from 0.08 to 0.22 on both sides, which leaves a strip of shirt 0.16 wide.
    for (float x : {-0.15f, 0.15f})
        kit.Box("VestFront", Leather, {x, 0.66f, 0.12f}, {0.14f, 0.42f, 0.04f});
    kit.Box("Belt", Black, {0, 0.44f, 0}, {0.44f, 0.06f, 0.28f});
    kit.Box("Buckle", {0.9f, 0.85f, 0.6f, 1}, {0, 0.44f, 0.14f}, {0.1f, 0.06f, 0.02f});
    kit.Tube("Bandana", {0.95f, 0.8f, 0.2f, 1}, {0, 0.9f, 0}, {0.26f, 0.06f, 0.24f});
    kit.Ball("Head", DarkSkin, {0, 1.06f, 0}, {0.32f, 0.32f, 0.32f});
    kit.Tube("HatBrim", Leather, {0, 1.19f, 0}, {0.7f, 0.03f, 0.62f});
    kit.Tube("HatCrown", Leather, {0, 1.28f, 0}, {0.3f, 0.18f, 0.3f});
    kit.Tube("HatBand", Black, {0, 1.22f, 0}, {0.31f, 0.03f, 0.31f});
    kit.Arms(0.27f, 0.86f, {0.1f, 0.42f, 0.1f}, Shirt);
}

// A round black body with a white belly, an orange beak and feet, and flippers for arms.
void BuildPenguin(ModelKit& kit) {
    constexpr Color Feather{0.1f, 0.12f, 0.2f, 1}, Orange{1.0f, 0.6f, 0.1f, 1};
    for (float x : {-0.1f, 0.1f})
        kit.Ball("Foot", Orange, {x, 0.03f, 0.08f}, {0.16f, 0.06f, 0.24f});
    kit.Ball("Body", Feather, {0, 0.46f, 0}, {0.56f, 0.8f, 0.5f});
    // Reaches z = 0.27 where the body ends at 0.25, so the white shows in front while the rest
    // stays inside the dark body.
    kit.Ball("Belly", White, {0, 0.44f, 0.1f}, {0.42f, 0.62f, 0.34f});
    kit.Ball("Head", Feather, {0, 0.96f, 0}, {0.36f, 0.34f, 0.34f});
    // Layered from back to front: the white patch ends at z = 0.16, and the black eye, centred
    // there, comes out to 0.17.
    for (float x : {-0.07f, 0.07f}) {
        kit.Ball("EyePatch", White, {x, 0.99f, 0.13f}, {0.1f, 0.1f, 0.06f});
        kit.Ball("Eye", Black, {x, 0.99f, 0.16f}, {0.04f, 0.04f, 0.02f});
    }
    kit.Spike("Beak", Orange, {0, 0.93f, 0.2f}, {0.1f, 0.14f, 0.08f}, {90, 0, 0});
    kit.Box("BowTie", {0.9f, 0.1f, 0.2f, 1}, {0, 0.8f, 0.18f}, {0.16f, 0.06f, 0.03f});
    // Round sleeves turn the arms into flattened balls, thin sideways at 0.06 and 0.18 deep, which
    // reads as flippers.
    kit.Arms(0.28f, 0.72f, {0.06f, 0.38f, 0.18f}, Feather, true);
}

// Ties a model name, as written in a collectible's definition, to the function that adds its
// parts.
struct ModelBuilder {
    std::string_view name;
    void (*build)(ModelKit&);
};

// The single list of models: both the names handed out and the lookup read it, so a new character
// needs its build function and a row here. Names are compared exactly, including case, and the
// first match is used.
constexpr ModelBuilder Builders[] = {
    {"Default", BuildDefault}, {"Robot", BuildRobot},         {"Ninja", BuildNinja},
    {"Pirate", BuildPirate},   {"Astronaut", BuildAstronaut}, {"Wizard", BuildWizard},
    {"Knight", BuildKnight},   {"Alien", BuildAlien},         {"Chef", BuildChef},
    {"Snowman", BuildSnowman}, {"Cowboy", BuildCowboy},       {"Penguin", BuildPenguin},
};

} // namespace

// Collected on the first call, in table order. The returned reference stays valid for the rest of
// the program's run, and the views point at string literals, so neither needs copying.
const std::vector<std::string_view>& CharacterModelNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const ModelBuilder& builder : Builders)
            all.push_back(builder.name);
        return all;
    }();
    return names;
}

// Builds no model yet: it returns a prefab holding the function that will. That function captures
// copies of the entry and of the function pointer, because it may run after the caller's entry is
// gone, as with the local one in DefaultCharacterModelTemplate.
Prefab<Player> CharacterModelTemplate(const CollectibleDefinition& entry) {
    for (const ModelBuilder& builder : Builders)
        if (builder.name == entry.model)
            return Prefab<Player>(entry.id, [entry, build = builder.build] {
                ModelKit kit(entry);
                build(kit);
                return kit.player;
            });
    // An unknown model name yields an empty prefab without a log entry, so callers have to check
    // for it.
    return {};
}

Prefab<Player> DefaultCharacterModelTemplate() {
    // Made up here for the starting rider; the fields not set below, such as the price, keep the
    // definition's defaults. The model name has to match a row of Builders, or the result would be
    // empty.
    CollectibleDefinition entry;
    entry.id = "Default";
    entry.type = CollectibleType::Currency;
    entry.model = "Default";
    entry.mugShot = "mugshot_default";
    return CharacterModelTemplate(entry);
}

} // namespace stilt
