/*
 * Builds the main game scene step by step and registers both scene builders. Screens come first
 * and the character second, because later steps look up the canvas or need the character's root.
 * The character models are gathered in a list, which is then handed to the game manager and read
 * from there by the analytics step.
 */
#include "src/scene/GameScenes.h"

#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "src/character/CameraOperator.h"
#include "src/character/CharacterController.h"
#include "src/collection/ItemCollection.h"
#include "src/collection/Player.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"
#include "src/game/ShippedLevelProgression.h"
#include "src/level/LevelSet.h"
#include "src/scene/AdsScene.h"
#include "src/scene/AnalyticsScene.h"
#include "src/scene/AudioSettingsScene.h"
#include "src/scene/CharacterTemplates.h"
#include "src/scene/CollectionPreviewScene.h"
#include "src/scene/CollectionScene.h"
#include "src/scene/ExampleScene.h"
#include "src/scene/FeedbackInputScene.h"
#include "src/scene/FloatingFeedbackScene.h"
#include "src/scene/MetaScreensScene.h"
#include "src/scene/PanelTemplates.h"
#include "src/scene/ReviveScene.h"
#include "src/scene/RewardScene.h"
#include "src/scene/ShopAndRewardScene.h"
#include "src/scene/SummaryScene.h"
#include "src/scene/TrackScene.h"
#include "src/scene/TrackTemplates.h"

namespace stilt {
namespace {

using namespace engine;

// The character from its template, riding every model of the collection (or the built-in
// "Default" one when no collection was loaded); the stage machine shows the chosen one. The
// camera rig follows the character's root.
CharacterController* BuildCharacter(std::vector<Ref<Player>>& players) {
    // The cast gives null both when no collection is loaded and when the instance is of another
    // type, and either case leads to the built-in model. GetBuilder() returns the function and the
    // second pair of parentheses runs it, which creates the object.
    auto* collection = dynamic_cast<ItemCollection*>(Collection::Instance());
    CharacterController* character =
        collection ? CharacterTemplate({}).GetBuilder()() : CharacterTemplate().GetBuilder()();
    if (collection) {
        // Models are created under the character's `top` transform. Null results are skipped, so
        // the collection never adds an empty entry to the list.
        for (Player* model : collection->InstantiateAll(character->top.get()))
            if (model) players.emplace_back(model);
    } else {
        players.emplace_back(character->GetComponentInChildren<Player>(true));
    }
    CameraOperator* rig = CameraRigTemplate().GetBuilder()();
    rig->player = character->transform();
    return character;
}

void BuildGameScene() {
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    auto* sun = light->AddComponent<Light>();
    sun->intensity = 1.1f;
    RenderSettings::ambientLight = Color{0.55f, 0.6f, 0.7f, 1};
    BuildScreens();
    BuildRevive();

    // Filled by BuildCharacter and moved into the manager further down. After that move only
    // manager->players may be read, as BuildAnalytics does.
    std::vector<Ref<Player>> players;
    CharacterController* character = BuildCharacter(players);
    BuildCollectionScreen();
    BuildCollectionPreviews();
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->players = std::move(players);
    ShippedLevelProgression::Build(LevelSet::Shared());
    // The track and the floating feedback both take the character's root, and the feedback also
    // searches for the level panel, so neither can move above the screens and the character.
    BuildTrack(character->transform());
    BuildFloatingFeedback(character->transform());
    BuildFeedbackAndInput();
    BuildAds();
    BuildAnalytics(manager->players);
    BuildLevelSummaryAndPlacements(*manager);
    // Runs after BuildAds, because the simulated ad answers are attached to an ad screen that must
    // already exist.
    BuildMetaScreens(SceneIndex::Game);
    BuildAudioAndSettings();
    BuildRewardScreen();
    BuildShopAndRewardUi();
}

} // namespace

void RegisterGameScenes() {
    Runtime::RegisterScene(SceneIndex::Game, "Game", BuildGameScene);
    RegisterExampleScene();
}

} // namespace stilt
