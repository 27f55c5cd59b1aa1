#include "src/scene/GameScenes.h"

#include "engine/core/Runtime.h"

namespace stilt {
namespace {

// The game scene's fixed objects; the track, the character and the screens join them as the
// game grows.
void BuildGameScene() {
    using namespace engine;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 6, -8});
    camera->transform()->LookAt(Vector3{0, 0, 4});
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
}

} // namespace

void RegisterGameScenes() { engine::Runtime::RegisterScene(GameSceneIndex, "Game", BuildGameScene); }

} // namespace stilt
