#pragma once
// The stage machine of one play-through (one load of the game scene): home screen, the run,
// the bonus staircase, the summary. The run reaches it through StageMachine; the character hears
// each transition there and plays its part itself, and hears which model to animate.
//
// A revive (ReviveUsed after the run's defeat, once per defeat) is the Revive transition: the
// character stands again reviveRunUpRows rows before the row it was lost on (or where the run
// began), with the level's start length; the stage stays Summary for reviveGraceSeconds, in which
// nothing moves or ends the run, then returns to Play. The revived run ends as any run does, with one more
// LevelFinished: Failed (the revive offer opens again), Completed or Exited.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "src/collection/Player.h"
#include "src/game/StageMachine.h"

class InterstitialAdPlacement;
class PanelCharacter;
class CollectionElementFeatured;
class LevelStartRequested;
class LevelFinished;
class LevelSummaryFinished;
class ReviveDeclined;
class ReviveUsed;

class GameManager : public engine::Behaviour, public StageMachine {
public:
    // The enum lives in StageMachine.h; the name under GameManager stays for its callers.
    using GameStage = ::GameStage;

    // The one stage machine of the scene, set when it is created.
    static inline GameManager* instance = nullptr;

    // Designer data: the playable character models of the scene; element 0 is the default.
    std::vector<engine::Ref<Player>> players;
    engine::Ref<engine::Transform> panelCharacterParent;
    engine::Prefab<PanelCharacter> panelCharacterPrefab;
    engine::Ref<InterstitialAdPlacement> interstitialAd;
    // Designer data: how long a revived character stands before the run goes on.
    float reviveGraceSeconds = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // From Play only, once: the run is lost and LevelFinished Failed is raised at once.
    void Defeat() override;
    // From Play only: the finish line was crossed.
    void BonusStage() override;
    // From any stage but Summary: LevelFinished Completed follows one second later.
    void Victory() override;

    // Activates the character model with this id, hands its animator to the character and
    // remembers the id as the chosen one. An id no model has is remembered all the same, and the
    // first model runs in its place.
    void SetPlayer(const std::string& id);
    // Confirms the selection panel in the Pick frame: its character runs and is remembered.
    void SetPlayer();
    // An owned collectible that is featured becomes the running character.
    void OnCollectionElementFeatured(const CollectionElementFeatured& e);
    // Builds one selection panel per character under panelCharacterParent, the chosen one framed
    // Active. Each call builds a full set.
    void InitCharacterSelection();

private:
    void OnLevelStartRequested(const LevelStartRequested& e);
    void LevelFinishedExit(const LevelFinished& e);
    void OnLevelSummaryFinished(const LevelSummaryFinished& e);
    void OnReviveDeclined(const ReviveDeclined& e);
    void OnReviveUsed(const ReviveUsed& e);
    engine::Routine VictoryScreen();
    engine::Routine ReviveGrace();
    void SeedCollection();
    void ShowOnly(const Player* chosen);
    const Player* FindPlayer(const std::string& id) const;
    bool subscribed = false;
    // The run was lost and not revived yet.
    bool revivable = false;
};
