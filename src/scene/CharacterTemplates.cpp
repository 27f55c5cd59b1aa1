/*
 * Builds the object trees of the character, its side modules and the camera rig, each wrapped in a
 * prefab whose lambda does the building. What instances must share, namely the stripe and wheel
 * materials, the module prefab and the list of rider models, is made before the lambda and
 * captured by it; what belongs to one instance is made inside. The builders store the parts in the
 * controller, side managers, module or camera operator, through which they are reached later. The
 * module's contact box, the wheels and the particle effects start switched off.
 */
#include "src/scene/CharacterTemplates.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "src/character/BlinkVolume.h"
#include "src/character/CameraBlink.h"
#include "src/character/CameraOperator.h"
#include "src/character/CameraShake.h"
#include "src/character/CharacterController.h"
#include "src/character/CharacterSideManager.h"
#include "src/character/CharacterSideModule.h"
#include "src/collection/Player.h"
#include "src/scene/CharacterModels.h"

namespace stilt {
namespace {

using namespace engine;

// Flat, bright colours that read at phone size.
constexpr Color StripeMain{1.0f, 0.27f, 0.55f, 1};  // hot pink
constexpr Color StripeAlt{0.98f, 0.98f, 1.0f, 1};   // white
constexpr Color WheelColor{0.16f, 0.16f, 0.22f, 1}; // near black
constexpr Color BoardColor{0.45f, 0.22f, 0.95f, 1}; // violet
constexpr Color TrailColor{1, 1, 1, 0.7f};
constexpr Color WindColor{1, 1, 1, 0.8f};

// Sizes the foot boxes and the module's contact box alike. If the two differed, a lane element
// would meet a module and a bare foot at different points.
constexpr float FootBox = 0.4f;
constexpr Vector3 BodyBox{0.6f, 0.4f, 0.6f};

// Makes a new material on every call, even for the same name and colour. Parts share one only when
// the caller keeps the handle and passes it on.
MaterialHandle Paint(const char* name, Color color, const char* shader = "Lit") {
    auto material = std::make_shared<Material>(shader);
    material->name = name;
    material->SetColor(color);
    return material;
}

// Position and scale are local to the parent, and the scale goes on the new child alone, so
// whatever else hangs from the parent keeps its size.
GameObject* Part(const char* name, Transform* parent, MeshHandle mesh, const MaterialHandle& material,
                 Vector3 position, Vector3 scale) {
    GameObject* part = GameObject::Create(name, parent);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalScale(scale);
    part->AddComponent<MeshRenderer>(std::move(mesh), material);
    return part;
}

ParticleEffect* Effect(const char* name, Transform* parent, Vector3 position, Color color, float speed,
                       float lifetime, float size, float rate) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    // Particles leave along the object's forward axis: backwards, away from the run.
    object->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    auto* effect = object->AddComponent<ParticleEffect>();
    effect->SetSharedMaterial(Paint(name, color, "Particles"));
    effect->loop = true;
    effect->startColor = color;
    effect->startSpeed = speed;
    effect->startLifetime = lifetime;
    effect->startSize = size;
    effect->emissionRate = rate;
    effect->shapeAngle = 12;
    // About rate times lifetime particles are alive at once: 30 x 0.5 = 15 for a trail, 40 x 0.45
    // = 18 for the wind. An effect that needs more than 64 has to raise this cap.
    effect->maxParticles = 64;
    // Nothing is emitted until this object is activated, so the caller has to keep the effect or
    // its object.
    object->SetActive(false);
    return effect;
}

// Makes one module without a parent, its length along z. The block starts in matAlt, and the
// module gets both stripe materials so it can wear either.
CharacterSideModule* BuildSideModule(const MaterialHandle& matMain, const MaterialHandle& matAlt,
                                     const MaterialHandle& wheel) {
    GameObject* root = GameObject::Create("SideModule");
    auto* module = root->AddComponent<CharacterSideModule>();
    module->matMain = matMain;
    module->matAlt = matAlt;

    // The block is scaled on a child so the module's own scale, and with it the contact box, stays
    // 1. A little short of a unit, so the stripes read as separate blocks.
    Part("Block", root->transform(), Mesh::Box(), matAlt, {0, 0, 0}, {0.34f, 0.34f, 0.94f});

    // Spans z 0.1 to 0.5 (0.3 plus and minus half of 0.4), ending just past the block, whose end
    // is at 0.47.
    auto* contact = root->AddComponent<BoxCollider>(Vector3{FootBox, FootBox, FootBox}, Vector3{0, 0, 0.3f});
    contact->SetIsTrigger(true);
    contact->SetEnabled(false);
    module->contact = contact;

    std::vector<Ref<GameObject>> wheels;
    wheels.reserve(2);
    for (auto [name, along] : {std::pair{"WheelFront", 0.2f}, std::pair{"WheelBack", -0.2f}}) {
        GameObject* w =
            Part(name, root->transform(), Mesh::Cylinder(16), wheel, {along, 0, 0.5f}, {0.3f, 0.1f, 0.3f});
        // Turns the cylinder's axis from y to x. This sets the world rotation, which equals the
        // local one only because the root was just made, unparented and unturned.
        w->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
        w->SetActive(false);
        wheels.emplace_back(w);
    }
    module->SetWheels(std::move(wheels));
    return module;
}

// The controller is added first because the parts below are stored in it and its default
// feetHeight places the feet. The sides only receive the module prefab; no module is built in this
// function.
CharacterController* BuildCharacter(const Prefab<CharacterSideModule>& module,
                                    const std::vector<Prefab<Player>>& models) {
    GameObject* root = GameObject::Create("Character");
    auto* controller = root->AddComponent<CharacterController>();
    auto* body = root->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the body goes where code moves it and forces leave it alone.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);

    GameObject* top = GameObject::Create("Top", root->transform());
    top->tag = "Player";
    top->AddComponent<BoxCollider>(BodyBox)->SetIsTrigger(true);
    controller->top = top->transform();

    GameObject* board = GameObject::Create("Board", top->transform());
    MaterialHandle boardPaint = Paint("Board", BoardColor);
    // Centred at 0.05 and 0.08 high, the deck reaches from 0.01 to 0.09, just under the 0.1 at
    // which a model stands above Top.
    Part("Deck", board->transform(), Mesh::Box(), boardPaint, {0, 0.05f, 0}, {0.5f, 0.08f, 1.3f});
    controller->board = board->transform();

    const char* sideNames[] = {"SideLeft", "SideRight"};
    const char* footNames[] = {"FootLeft", "FootRight"};
    // The index means the side throughout: 0 is left (x = -1), 1 is right. The trails are
    // appended, so the loop order also decides which trail belongs to which foot.
    for (int i = 0; i < 2; ++i) {
        GameObject* side = GameObject::Create(sideNames[i], top->transform());
        auto* manager = side->AddComponent<CharacterSideManager>();
        manager->modulePrefab = module;
        controller->sideBase[static_cast<std::size_t>(i)] = manager;

        // A child of the root and not of Top, so moving Top leaves the feet where they are.
        GameObject* foot = GameObject::Create(footNames[i], root->transform());
        foot->transform()->SetLocalPosition({i == 0 ? -1.0f : 1.0f, controller->feetHeight, 0});
        foot->AddComponent<BoxCollider>(Vector3{FootBox, FootBox, FootBox})->SetIsTrigger(true);
        controller->feet[static_cast<std::size_t>(i)] = foot->transform();
        ParticleEffect* trail =
            Effect("Trail", foot->transform(), {0, -0.1f, -0.3f}, TrailColor, 2, 0.5f, 0.18f, 30);
        controller->particleTrail.emplace_back(trail->gameObject());
    }

    // An empty prefab or a builder that returns null is skipped, so a character can come out
    // without a rider. Passing false keeps the local position and turn the model was built with,
    // now measured from Top.
    for (const Prefab<Player>& model : models)
        if (Player* rider = model ? model.GetBuilder()() : nullptr)
            rider->transform()->SetParent(top->transform(), false);
    // Starts 7 ahead of the root; 30 x 0.45 = 13.5 units of flight carry a particle to about z =
    // -6.5, past the character.
    controller->particleWind = Effect("Wind", root->transform(), {0, 3, 7}, WindColor, 30, 0.45f, 0.07f, 40);
    return controller;
}

} // namespace

// The materials are made once per call and captured by handle. Made inside the lambda, they would
// differ from module to module and a colour change would reach only one of them.
Prefab<CharacterSideModule> SideModuleTemplate() {
    MaterialHandle matMain = Paint("StripeMain", StripeMain);
    MaterialHandle matAlt = Paint("StripeAlt", StripeAlt);
    MaterialHandle wheel = Paint("Wheel", WheelColor);
    return Prefab<CharacterSideModule>("SideModule", [=] { return BuildSideModule(matMain, matAlt, wheel); });
}

Prefab<CharacterController> CharacterTemplate() {
    return CharacterTemplate({DefaultCharacterModelTemplate()});
}

// One module prefab is captured for the template's whole life, so both sides of every character
// built from it use the same stripe materials.
Prefab<CharacterController> CharacterTemplate(std::vector<Prefab<Player>> models) {
    Prefab<CharacterSideModule> module = SideModuleTemplate();
    return Prefab<CharacterController>(
        "Character", [module, models = std::move(models)] { return BuildCharacter(module, models); });
}

Prefab<CameraOperator> CameraRigTemplate() {
    return Prefab<CameraOperator>("CameraRig", [] {
        GameObject* rig = GameObject::Create("CameraRig");
        auto* rigOperator = rig->AddComponent<CameraOperator>();
        // Only the shake moves the mount, so the camera shakes and the rig follows undisturbed.
        GameObject* mount = GameObject::Create("CameraMount", rig->transform());
        GameObject* cameraObject = GameObject::Create("Main Camera", mount->transform());
        cameraObject->tag = Camera::MainCameraTag;
        const Vector3 offset{0, 2.5f, -13};
        cameraObject->transform()->SetLocalPosition(offset);
        // The view direction is (0, -2, 6) minus the offset, (0, -4.5, 19), which tips the camera
        // about 13 degrees down. Moving the offset alone keeps the same point in the middle of the
        // picture.
        cameraObject->transform()->SetLocalRotation(Quaternion::LookRotation(Vector3{0, -2, 6} - offset));
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 60;
        camera->backgroundColor = Color{0.55f, 0.82f, 1.0f, 1};
        camera->clearFlags = CameraClearFlags::SolidColor;
        cameraObject->AddComponent<BlinkVolume>();
        cameraObject->AddComponent<CameraBlink>();
        cameraObject->AddComponent<CameraShake>();
        rigOperator->cam = camera;
        return rigOperator;
    });
}

} // namespace stilt
