#pragma once
// The offer after a lost run: revive by watching a rewarded advertisement (reviveButton), by
// paying reviveCost in currency (reviveButtonCurrency), or decline (either decline button). It
// opens on every LevelFinished Failed and pauses the game; a revive raises ReviveUsed, a decline
// ReviveDeclined, and either hides it. While an advertisement is pending the buttons are hidden.
//
// The payment itself checks no balance (it may go below zero): the currency button is the one
// that keeps the player from paying more than they have (ReviveButtonCurrency).
#include "engine/core/Object.h"
#include "src/ads/AdExchange.h"
#include "src/core/assets/IntVariable.h"
#include "src/ui/panels/Panel.h"

class AdFinished;
class LevelFinished;
namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

class RevivePanel : public Panel {
public:
    // The placement name of its advertisements.
    static constexpr const char* AdSourceId = "Revive";

    // Designer data: the price of a revive, the four buttons and the group that holds them.
    engine::Ref<IntVariable> reviveCost;
    engine::Ref<engine::Button> reviveButton;
    engine::Ref<engine::Button> reviveButtonCurrency;
    engine::Ref<engine::Button> declineReviveButton;
    engine::Ref<engine::Button> declineReviveButtonBasic;
    engine::Ref<engine::CanvasGroup> buttonGroup;

    void Awake() override;
    void OnDestroy() override;
    void Show(bool shouldAnimate) override;

    // Bound to the buttons at creation.
    virtual void OnReviveButtonClicked();
    virtual void OnDeclineReviveButtonClicked();
    void OnReviveButtonCurrencyClicked();
    void OnDeclineReviveButtonBasicClicked() { OnDeclineReviveButtonClicked(); }

    // For tools and tests: an advertisement was asked for and not answered yet.
    bool IsWaitingForAd() const { return ads.IsPending(); }

protected:
    void OnShow() override;

private:
    void OnLevelFinished(const LevelFinished& e);
    void OnAdAnswer(AdExchange::Answer answer, const AdFinished& e);
    void SetButtonsShown(bool shown);
    void Revive();

    AdExchange ads{AdSourceId};
    bool subscribed = false;
};
