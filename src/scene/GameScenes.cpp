#include "src/scene/GameScenes.h"

#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "src/character/CharacterController.h"
#include "src/collection/Player.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"

namespace stilt {
namespace {

using namespace engine;

// The character: its controller on the root, the wind and trail effects, and the character
// models, of which the chosen one is active.
Player* BuildCharacter() {
    GameObject* root = GameObject::Create("Character");
    root->tag = "Player";
    auto* controller = root->AddComponent<CharacterController>();

    GameObject* wind = GameObject::Create("Wind", root->transform());
    auto* windEffect = wind->AddComponent<ParticleEffect>();
    windEffect->loop = true;
    wind->SetActive(false);
    controller->particleWind = windEffect;

    GameObject* trail = GameObject::Create("Trail", root->transform());
    trail->AddComponent<ParticleEffect>()->loop = true;
    trail->SetActive(false);
    controller->particleTrail.emplace_back(trail);

    GameObject* model = GameObject::Create("Default", root->transform());
    auto* player = model->AddComponent<Player>();
    player->id = "Default";
    player->type = CollectibleType::Currency;
    player->mugShot = "mugshot_default";
    model->AddComponent<Animator>();
    return player;
}

void BuildGameScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 6, -8});
    camera->transform()->LookAt(Vector3{0, 0, 4});
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetRotation(Quaternion::Euler(50, -30, 0));

    Player* defaultCharacter = BuildCharacter();
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->players.emplace_back(defaultCharacter);
}

} // namespace

void RegisterGameScenes() { Runtime::RegisterScene(SceneIndex::Game, "Game", BuildGameScene); }

} // namespace stilt
