#pragma once
// The stage machine of one play-through (one load of the game scene): home screen, the run,
// the bonus staircase, the summary. Other components change the stage only through Defeat,
// BonusStage and Victory, and read it through gameStage.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "src/collection/Player.h"

class InterstitialAdPlacement;
class UIAnimation;
class CollectionElementFeatured;
class LevelStartRequested;
class LevelFinished;
class LevelSummaryFinished;
class ReviveDeclined;

class GameManager : public engine::Behaviour {
public:
    enum class GameStage : std::int32_t { HomeScreen = 0, Play = 1, Bonus = 2, Summary = 3 };

    // The one stage machine of the scene, set when it is created.
    static inline GameManager* instance = nullptr;

    // Designer data: the playable character models of the scene; element 0 is the default.
    std::vector<engine::Ref<Player>> players;
    engine::Ref<engine::Transform> panelCharacterParent;
    engine::Ref<UIAnimation> currencyAnimation;
    engine::Ref<InterstitialAdPlacement> interstitialAd;

    GameStage gameStage = GameStage::HomeScreen;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Defeat();
    void BonusStage();
    void Victory();

    // Activates the character model with this id, hands its animator to the character and
    // remembers the id as the chosen one.
    void SetPlayer(const std::string& id);
    void OnCollectionElementFeatured(const CollectionElementFeatured& e);

private:
    void OnLevelStartRequested(const LevelStartRequested& e);
    void LevelFinishedExit(const LevelFinished& e);
    void OnLevelSummaryFinished(const LevelSummaryFinished& e);
    void OnReviveDeclined(const ReviveDeclined& e);
    engine::Routine VictoryScreen();
    void SeedCollection();
    bool subscribed = false;
};

const char* ToString(GameManager::GameStage stage);
