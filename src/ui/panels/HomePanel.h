#pragma once
// The home screen: the play button starts the saved level; the collection, settings and
// developer screens hide it. It shows at start once the policy is accepted (or when it is
// accepted), after a level's transition and when the home screen is asked for.
#include "engine/core/Object.h"
#include "src/ui/panels/Panel.h"

class BackToHomeRequested;
class CollectionPanelRequested;
class DeveloperPanelRequested;
class LevelStarted;
class LevelTransitionFinished;
class PolicyAccepted;
class SettingsPanelRequested;
namespace engine {
class Button;
}

class HomePanel : public Panel {
public:
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> collectionButton;
    // The very first level (saved index 0) starts at once, without the home screen.
    bool hideMenuAtLvl1 = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Bound to the play button's click.
    void OnPlayButtonClicked();

protected:
    virtual void TryShow();

private:
    void OnCollectionButtonClicked();
    void OnPolicyAccepted(const PolicyAccepted&) { TryShow(); }
    void OnLevelStarted(const LevelStarted&) { Hide(true); }
    void OnLevelTransitionFinished(const LevelTransitionFinished&) { Show(true); }
    void OnBackToHomeRequested(const BackToHomeRequested&) { Show(true); }
    void OnCollectionPanelRequested(const CollectionPanelRequested&) { Hide(true); }
    void OnSettingsPanelRequested(const SettingsPanelRequested&) { Hide(true); }
    void OnDeveloperPanelRequested(const DeveloperPanelRequested&) { Hide(true); }
    void Subscribe(bool on);

    bool subscribed = false;
};
