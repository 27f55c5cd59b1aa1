#include "src/game/GameManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/resources/JsonText.h"
#include "src/ads/InterstitialAdPlacement.h"
#include "src/character/CharacterController.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/ReviveDeclined.h"
#include "src/core/events/ReviveUsed.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/types/Collectible.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/Chest.h"
#include "src/level/Coin.h"
#include "src/level/LevelMaker.h"
#include "src/level/Stair.h"

namespace {

using Stage = GameStage;

int SavedLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->value();
}

// A chosen character the saves name but this build lacks (a newer build's, a hand edit) stays
// saved as it is, but is said once per run: no model is shown for it.
void WarnOfUnknownCharacter(const std::vector<engine::Ref<Player>>& players, const std::string& id) {
    static std::set<std::string, std::less<>> warned;
    if (id.empty() || warned.contains(id)) return;
    for (const auto& ref : players)
        if (const Player* player = ref.get(); player && player->UniqueId() == id) return;
    warned.insert(id);
    std::string quoted;
    engine::AppendJsonString(quoted, id);
    engine::Log::Warning("GameManager",
                         "the saves choose the character " + quoted + ", which this game does not have");
}

// The row `back` rows before `fault` on the chain that begins at `first`; nullptr when the chain
// holds fewer rows before it, or does not hold it.
Stair* RowBefore(Stair* first, const Stair* fault, int back) {
    int faultIndex = 0;
    Stair* row = first;
    for (; row && row != fault; row = row->stairNext.get())
        ++faultIndex;
    if (!row || faultIndex < back) return nullptr;
    row = first;
    for (int i = 0; i < faultIndex - back; ++i)
        row = row->stairNext.get();
    return row;
}

} // namespace

void GameManager::Awake() {
    instance = this;
    BecomeCurrent();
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
    ReviveUsed::AddListener<&GameManager::OnReviveUsed>(this);
    subscribed = true;

    Coin::scoreTotal = 0;
    Coin::scoreMultiplier = 0;
    WarnOfUnknownCharacter(players, GameState::Default().Get<LastUnlockedCollectibleSavable>()->value());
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
        ReviveUsed::RemoveListener<&GameManager::OnReviveUsed>(this);
        subscribed = false;
    }
    if (instance == this) instance = nullptr;
    ResignCurrent();
}

void GameManager::OnLevelStartRequested(const LevelStartRequested&) {
    Enter(Stage::Play, StageTransition::LevelStart);
    // The saved index, not the request's: the summary alone advances the level.
    LevelStarted::Raise(SavedLevelIndex(), 0, 0.0f);
}

void GameManager::Defeat() {
    if (gameStage != Stage::Play) return;
    Enter(Stage::Summary, StageTransition::Defeat);
    revivable = true;
    LevelFinished::Raise(SavedLevelIndex(), LevelResult::Failed, 0);
}

// A lost run may still touch the finish line in the frame of its defeat: it stays lost.
void GameManager::BonusStage() {
    if (gameStage != Stage::Play) return;
    Enter(Stage::Bonus, StageTransition::BonusStage);
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::FinishLine);
}

void GameManager::Victory() {
    // A second victory, or a victory after a defeat, changes nothing.
    if (gameStage == Stage::Summary) return;
    Enter(Stage::Summary, StageTransition::Victory);
    StartRoutine(VictoryScreen());
    if (Coin::scoreMultiplier > 9 && Chest::instance)
        if (engine::Animator* chest = Chest::instance->animator.get()) chest->Play("ChestOpen");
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

// Only a lost run comes back, once per loss: a revive announced anywhere else changes nothing.
void GameManager::OnReviveUsed(const ReviveUsed&) {
    if (!revivable || gameStage != Stage::Summary) return;
    revivable = false;
    if (CharacterController* character = CharacterController::instance) {
        Stair* first = LevelMaker::instance ? LevelMaker::instance->stairFirst.get() : nullptr;
        // At least one row back: the row of the loss holds what ended the run.
        character->Revive(RowBefore(first, character->StairCurrent(), std::max(1, reviveRunUpRows)));
    }
    StartRoutine(ReviveGrace());
}

engine::Routine GameManager::ReviveGrace() {
    co_await engine::WaitForSeconds{reviveGraceSeconds};
    if (gameStage == Stage::Summary) Enter(Stage::Play, StageTransition::Revive);
}
