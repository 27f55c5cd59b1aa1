#include "src/scene/GameScenes.h"

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/character/CameraOperator.h"
#include "src/character/CharacterController.h"
#include "src/collection/Player.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/CoinCounter.h"
#include "src/scene/AdsScene.h"
#include "src/scene/CharacterTemplates.h"
#include "src/scene/FeedbackInputScene.h"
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

// The in-level screen: a portrait canvas scaled from a phone-sized reference, with the coin count
// at the top.
void BuildCanvas() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    CoinCounter* counter = Instantiate(CoinCounterTemplate(), canvasObject->transform());
    auto* rect = counter->GetComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -60});
    rect->SetSizeDelta({400, 100});
}

void BuildGameScene() {
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    auto* sun = light->AddComponent<Light>();
    sun->intensity = 1.1f;
    RenderSettings::ambientLight = Color{0.55f, 0.6f, 0.7f, 1};
    BuildCanvas();

    Player* defaultCharacter = BuildCharacter();
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->players.emplace_back(defaultCharacter);
    BuildTrack(defaultCharacter->transform()->root());
    BuildFeedbackAndInput();
    BuildAds();
}

} // namespace

void RegisterGameScenes() {
    Runtime::RegisterScene(SceneIndex::Game, "Game", BuildGameScene);
}

} // namespace stilt
