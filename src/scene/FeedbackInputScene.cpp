/*
 * Creates the service objects for feedback and input, each a separate root object carrying its own
 * component. The feedback manager and the sound effects also get an audio source each, added
 * before the component that shares the object. Nothing here looks up another scene object, so the
 * canvas and the screens are not needed first.
 */
#include "src/scene/FeedbackInputScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "src/core/assets/SoundLibrary.h"
#include "src/core/input/EscapeManager.h"
#include "src/core/input/TouchInputManager.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/feedback/FeedbackPlacementData.h"
#include "src/feedback/SFX.h"
#include "src/feedback/VibrationsManager.h"

namespace stilt {
namespace {

using engine::GameObject;

// One-shot sources: nothing of their own plays when the object wakes.
engine::AudioSource* OneShotSource(GameObject* object) {
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

void BuildSfx() {
    GameObject* object = GameObject::Create("SFX");
    OneShotSource(object);
    auto* sfx = object->AddComponent<SFX>();
    // Some events share a clip: itemLand2ndFAIL and boxMoveOut both use module_lost.wav, and
    // goldClick and goldLand both use coin.wav. Replacing either file therefore changes two
    // sounds.
    sfx->itemLand1st = SoundLibrary::Find("module_added.wav");
    sfx->itemLand2ndOK = SoundLibrary::Find("bonus_stair.wav");
    sfx->itemLand2ndFAIL = SoundLibrary::Find("module_lost.wav");
    sfx->boxMoveOut = SoundLibrary::Find("module_lost.wav");
    sfx->bonusMode = SoundLibrary::Find("finish_line.wav");
    sfx->goldClick = SoundLibrary::Find("coin.wav");
    sfx->goldLand = SoundLibrary::Find("coin.wav");
    sfx->victory = SoundLibrary::Find("reward_claim.wav");
    sfx->defeat = SoundLibrary::Find("fail_wall.wav");
    sfx->uiButton = SoundLibrary::Find("button_click.wav");
}

} // namespace

void BuildFeedbackAndInput() {
    GameObject* feedback = GameObject::Create("FeedbackEventManager");
    OneShotSource(feedback);
    // The placement table is assigned right after the component is added, so it is not yet there
    // while AddComponent runs.
    feedback->AddComponent<FeedbackEventManager>()->feedbackPlacementData = FeedbackPlacementData::Shipped();
    GameObject::Create("VibrationsManager")->AddComponent<VibrationsManager>();
    BuildSfx();
    GameObject::Create("TouchInputManager")->AddComponent<TouchInputManager>();
    GameObject::Create("EscapeManager")->AddComponent<EscapeManager>();
}

} // namespace stilt
