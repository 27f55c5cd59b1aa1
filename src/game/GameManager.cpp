#include "src/game/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "src/ads/InterstitialAdPlacement.h"
#include "src/character/CharacterController.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/ReviveDeclined.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/types/Collectible.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/Chest.h"
#include "src/level/Coin.h"

namespace {

using Stage = GameManager::GameStage;

int SavedLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->value();
}

void PlayOnCharacter(const char* state) {
    CharacterController* character = CharacterController::instance;
    if (!character) return;
    if (engine::Animator* animator = character->characterAnimator.get()) animator->Play(state);
}

} // namespace

const char* ToString(GameManager::GameStage stage) {
    static const char* const names[] = {"HomeScreen", "Play", "Bonus", "Summary"};
    auto index = static_cast<std::size_t>(stage);
    return index < 4 ? names[index] : "?";
}

void GameManager::Awake() {
    instance = this;
    SeedCollection();
}

// A fresh install owns exactly the first character, and it is the chosen one.
void GameManager::SeedCollection() {
    auto last = GameState::Default().Get<LastUnlockedCollectibleSavable>();
    if (!last->isNull() && !last->value().empty()) return;
    const Player* first = players.empty() ? nullptr : players.front().get();
    if (!first) {
        engine::Log::Warning("GameManager", "no default character to seed the collection with");
        return;
    }
    GameState::Default().Get<CollectionSavable>()->Unlock(first->UniqueId());
    last->SetValue(first->UniqueId());
}

void GameManager::Start() {
    CollectionElementFeatured::AddListener<&GameManager::OnCollectionElementFeatured>(this);
    LevelStartRequested::AddListener<&GameManager::OnLevelStartRequested>(this);
    LevelFinished::AddListener<&GameManager::LevelFinishedExit>(this);
    LevelSummaryFinished::AddListener<&GameManager::OnLevelSummaryFinished>(this);
    ReviveDeclined::AddListener<&GameManager::OnReviveDeclined>(this);
    subscribed = true;

    Coin::scoreTotal = 0;
    Coin::scoreMultiplier = 0;
    SetPlayer(GameState::Default().Get<LastUnlockedCollectibleSavable>()->value());
    if (InterstitialAdPlacement* placement = interstitialAd.get()) placement->ShowAdIfNeeded();
}

void GameManager::OnDestroy() {
    if (subscribed) {
        CollectionElementFeatured::RemoveListener<&GameManager::OnCollectionElementFeatured>(this);
        LevelStartRequested::RemoveListener<&GameManager::OnLevelStartRequested>(this);
        LevelFinished::RemoveListener<&GameManager::LevelFinishedExit>(this);
        LevelSummaryFinished::RemoveListener<&GameManager::OnLevelSummaryFinished>(this);
        ReviveDeclined::RemoveListener<&GameManager::OnReviveDeclined>(this);
        subscribed = false;
    }
    if (instance == this) instance = nullptr;
}

void GameManager::OnLevelStartRequested(const LevelStartRequested&) {
    gameStage = Stage::Play;
    if (CharacterController* character = CharacterController::instance) {
        character->SetTrailActive(true);
        if (engine::Animator* animator = character->characterAnimator.get())
            animator->SetBool("SkateBoarding", true);
    }
    // The saved index, not the request's: the summary alone advances the level.
    LevelStarted::Raise(SavedLevelIndex(), 0, 0.0f);
}

void GameManager::Defeat() {
    gameStage = Stage::Summary;
    if (CharacterController* character = CharacterController::instance) character->SetTrailActive(false);
    LevelFinished::Raise(SavedLevelIndex(), LevelResult::Failed, 0);
    PlayOnCharacter("Fall");
    if (CharacterController* character = CharacterController::instance) character->Wind(false);
}

void GameManager::BonusStage() {
    gameStage = Stage::Bonus;
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::FinishLine);
}

void GameManager::Victory() {
    // A second victory, or a victory after a defeat, changes nothing.
    if (gameStage == Stage::Summary) return;
    gameStage = Stage::Summary;
    CharacterController* character = CharacterController::instance;
    if (character) character->SetTrailActive(false);
    StartRoutine(VictoryScreen());
    PlayOnCharacter("Jump");
    if (Coin::scoreMultiplier > 9 && Chest::instance)
        if (engine::Animator* chest = Chest::instance->animator.get()) chest->Play("ChestOpen");
    if (character) character->Wind(false);
}

engine::Routine GameManager::VictoryScreen() {
    co_await engine::WaitForSeconds{1.0f};
    LevelFinished::Raise(SavedLevelIndex(), LevelResult::Completed, 0);
}

void GameManager::SetPlayer(const std::string& id) {
    CharacterController* character = CharacterController::instance;
    for (const auto& ref : players) {
        Player* player = ref.get();
        if (!player) continue;
        bool chosen = player->UniqueId() == id;
        player->gameObject()->SetActive(chosen);
        if (chosen && character) character->characterAnimator = player->GetComponent<engine::Animator>();
    }
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue(id);
}

void GameManager::OnCollectionElementFeatured(const CollectionElementFeatured& e) {
    const Collectible* collectible = e.Collectible.get();
    if (!collectible) return;
    auto collection = GameState::Default().Get<CollectionSavable>();
    bool owned =
        collectible->Type() == CollectibleType::None || collection->IsUnlocked(collectible->UniqueId());
    if (owned) SetPlayer(collectible->UniqueId());
}

void GameManager::LevelFinishedExit(const LevelFinished& e) {
    if (e.LevelResult == LevelResult::Exited) engine::Runtime::LoadScene(SceneIndex::Game);
}

void GameManager::OnLevelSummaryFinished(const LevelSummaryFinished&) {
    engine::Runtime::LoadScene(SceneIndex::Game);
}
void GameManager::OnReviveDeclined(const ReviveDeclined&) {
    engine::Runtime::LoadScene(SceneIndex::Game);
}
