/*
 * Drives a run through its stages and decides which character model is shown. Awake claims
 * `instance` and seeds the collection; Start subscribes to the events, clears the coin score and
 * shows the saved character. A start request enters Play, the finish line leads on to Bonus, and
 * Defeat or Victory leads to Summary. From there the game scene is loaded afresh, or a lost run
 * returns to Play through a revive and its grace time. The chosen character is kept in
 * LastUnlockedCollectibleSavable, which is read again when the next scene starts.
 */
#include "src/game/GameManager.h"

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/resources/JsonText.h"
#include "engine/ui/Image.h"
#include "src/ads/InterstitialAdPlacement.h"
#include "src/collection/PanelCharacter.h"
#include "src/collection/PanelCharacterButtonPick.h"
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
#include "src/core/save/SaveBatch.h"
#include "src/core/types/Collectible.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/Chest.h"
#include "src/level/Coin.h"

namespace {

using Stage = GameStage;

int SavedLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->value();
}

// A chosen character the saves name but this build lacks (a newer build's, a hand edit) stays
// saved as it is, but is said once per run: the first model runs in its place.
void WarnOfUnknownCharacter(const Player* found, const std::string& id) {
    // Static, so the memory of what was said outlives this manager and the reload of the scene.
    static std::set<std::string, std::less<>> warned;
    if (found || id.empty() || warned.contains(id)) return;
    warned.insert(id);
    std::string quoted;
    // The id comes from the saves and may hold quotes or control characters; as a JSON string it
    // stays readable on one line.
    engine::AppendJsonString(quoted, id);
    engine::Log::Warning("GameManager", "the saves choose the character " + quoted +
                                            ", which this game does not have: the first character runs");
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
    // Any chosen id, even an unknown one, counts as seeded, so an existing choice is never
    // overwritten here.
    if (!last->isNull() && !last->value().empty()) return;
    const Player* first = players.empty() ? nullptr : players.front().get();
    if (!first) {
        engine::Log::Warning("GameManager", "no default character to seed the collection with");
        return;
    }
    // Declared before both writes and alive until the function ends, so the unlock and the choice
    // fall into the same batch.
    SaveBatch batch;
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

    // Both are class-wide and survive a scene load; without the reset the coins of the last run
    // would count in this one.
    Coin::scoreTotal = 0;
    Coin::scoreMultiplier = 0;
    // A copy, because SetPlayer writes to the same savable that this text is read from.
    const std::string chosen = GameState::Default().Get<LastUnlockedCollectibleSavable>()->value();
    WarnOfUnknownCharacter(FindPlayer(chosen), chosen);
    SetPlayer(chosen);
    if (InterstitialAdPlacement* placement = interstitialAd.get()) placement->ShowAdIfNeeded();
}

void GameManager::OnDestroy() {
    // Start subscribes, not Awake, so a manager destroyed before its Start has nothing to remove.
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
    // Losing counts only during Play: a defeat in the bonus stage, after the finish or during the
    // grace after a revive is ignored.
    if (gameStage != Stage::Play) return;
    Enter(Stage::Summary, StageTransition::Defeat);
    // Set before the event goes out, so that a listener answering at once with a revive finds the
    // run revivable.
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
    // The stage changes now although the finish is announced a second later; a second call in that
    // time is turned away by the check above.
    Enter(Stage::Summary, StageTransition::Victory);
    StartRoutine(VictoryScreen());
    // A multiplier of 10 opens the chest, 9 does not.
    if (Coin::scoreMultiplier > 9 && Chest::instance)
        if (engine::Animator* chest = Chest::instance->animator.get()) chest->Play("ChestOpen");
}

// The finish carries the run's coins, so that the level's analytics record tells what it earned.
engine::Routine GameManager::VictoryScreen() {
    // Gives the victory a second on screen before listeners learn that the level is finished.
    co_await engine::WaitForSeconds{1.0f};
    LevelFinished::Raise(SavedLevelIndex(), LevelResult::Completed, Coin::scoreTotal);
}

const Player* GameManager::FindPlayer(const std::string& id) const {
    for (const auto& ref : players)
        if (const Player* player = ref.get(); player && player->UniqueId() == id) return player;
    return nullptr;
}

// Exactly one model shows and animates: the chosen one, else the first, so a run never goes
// without a visible character.
void GameManager::ShowOnly(const Player* chosen) {
    // When the first reference is empty too, `chosen` stays null and the loop hides every model.
    if (!chosen && !players.empty()) chosen = players.front().get();
    for (const auto& ref : players) {
        Player* player = ref.get();
        if (!player) continue;
        bool shown = player == chosen;
        player->gameObject()->SetActive(shown);
        if (shown) TellModelShown(player->GetComponent<engine::Animator>());
    }
}

void GameManager::SetPlayer(const std::string& id) {
    // An id without a model shows the first character, yet the id is still saved as given below.
    ShowOnly(FindPlayer(id));
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue(id);
}

void GameManager::SetPlayer() {
    using Frame = PanelCharacter::FrameType;
    // Confirms the pick made in the character panels. The old Active frame is cleared before the
    // picked panel becomes Active, so the two are not marked at once; if several panels are in
    // Pick, the last one wins.
    const std::vector<PanelCharacter*> panels = PanelCharacter::panels();
    for (PanelCharacter* panel : panels)
        if (panel->frameState == Frame::Active) panel->SetFrame(Frame::Off);
    PanelCharacter* picked = nullptr;
    for (PanelCharacter* panel : panels)
        if (panel->frameState == Frame::Pick) picked = panel;
    if (picked) {
        picked->SetFrame(Frame::Active);
        if (const Player* chosen = picked->player.get()) {
            ShowOnly(chosen);
            GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue(chosen->UniqueId());
        }
    }
    if (PanelCharacterButtonPick* pick = PanelCharacterButtonPick::Instance.get())
        pick->gameObject()->SetActive(false);
}

void GameManager::OnCollectionElementFeatured(const CollectionElementFeatured& e) {
    const Collectible* collectible = e.Collectible.get();
    // Featuring a locked collectible does not change the character, and neither does an event
    // without one.
    if (collectible && collectible->IsUnlocked()) SetPlayer(collectible->UniqueId());
}

void GameManager::InitCharacterSelection() {
    std::string selected = GameState::Default().Get<LastUnlockedCollectibleSavable>()->value();
    // Without a saved choice this id is looked for; if no character carries it, no panel is framed
    // as active and ShowOnly falls back to the first model.
    if (selected.empty()) selected = "Default";
    for (const auto& ref : players) {
        Player* player = ref.get();
        // Without a prefab no panels are made, but the model is still chosen after the loop.
        if (!player || !panelCharacterPrefab) continue;
        engine::Log::Info("GameManager", player->gameObject()->name);
        PanelCharacter* panel = engine::Instantiate(panelCharacterPrefab, panelCharacterParent.get());
        if (!panel) continue;
        if (engine::Image* content = panel->contentImage.get()) content->sprite = player->mugShot;
        panel->player = player;
        if (player->UniqueId() == selected) panel->SetFrame(PanelCharacter::FrameType::Active);
    }
    ShowOnly(FindPlayer(selected));
}

void GameManager::LevelFinishedExit(const LevelFinished& e) {
    // Leaving a level reloads at once. Completed and failed levels wait for the summary to finish
    // or the revive to be declined, which have their own handlers below.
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
    // The stage alone cannot tell a loss from a win, since both end in Summary; only Defeat sets
    // `revivable`.
    if (!revivable || gameStage != Stage::Summary) return;
    revivable = false;
    // The stage stays Summary during the grace, so Defeat and Victory return early until
    // ReviveGrace brings back Play.
    Enter(Stage::Summary, StageTransition::Revive);
    StartRoutine(ReviveGrace());
}

engine::Routine GameManager::ReviveGrace() {
    co_await engine::WaitForSeconds{reviveGraceSeconds};
    // Checked again after the wait, because the stage may have changed in the meantime and must
    // not be forced back to Play.
    if (gameStage == Stage::Summary) Enter(Stage::Play, StageTransition::GraceEnd);
}
