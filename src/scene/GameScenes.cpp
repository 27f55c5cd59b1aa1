#include "src/scene/GameScenes.h"

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "src/character/CameraOperator.h"
#include "src/character/CharacterController.h"
#include "src/collection/Player.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"
#include "src/scene/AdsScene.h"
#include "src/scene/AudioSettingsScene.h"
#include "src/scene/CharacterTemplates.h"
#include "src/scene/FeedbackInputScene.h"
#include "src/scene/FloatingFeedbackScene.h"
#include "src/scene/PanelTemplates.h"
#include "src/scene/ReviveScene.h"
#include "src/scene/TrackScene.h"
#include "src/scene/TrackTemplates.h"

namespace stilt {
namespace {

using namespace engine;

// The character from its template; the default model (id "Default") is inside it, and the
// camera rig follows its root.
Player* BuildCharacter() {
    CharacterController* character = CharacterTemplate().GetBuilder()();
    Player* model = character->GetComponentInChildren<Player>(true);
    CameraOperator* rig = CameraRigTemplate().GetBuilder()();
    rig->player = character->transform();
    return model;
}

void BuildGameScene() {
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    auto* sun = light->AddComponent<Light>();
    sun->intensity = 1.1f;
    RenderSettings::ambientLight = Color{0.55f, 0.6f, 0.7f, 1};
    BuildScreens();
    BuildRevive();

    Player* defaultCharacter = BuildCharacter();
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->players.emplace_back(defaultCharacter);
    BuildTrack(defaultCharacter->transform()->root());
    BuildFloatingFeedback(defaultCharacter->transform()->root());
    BuildFeedbackAndInput();
    BuildAds();
    BuildAudioAndSettings();
}

} // namespace

void RegisterGameScenes() {
    Runtime::RegisterScene(SceneIndex::Game, "Game", BuildGameScene);
}

} // namespace stilt
