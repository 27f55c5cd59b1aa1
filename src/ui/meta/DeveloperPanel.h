#pragma once
// The testers' screen: it shows on DeveloperPanelRequested (seven taps on the home title, or the
// developer button) and hides on BackToHomeRequested, which its close button raises. What else
// it holds is the scene's choice.
#include "engine/core/Object.h"
#include "src/ui/panels/Panel.h"

class BackToHomeRequested;
class DeveloperPanelRequested;
namespace engine {
class Button;
}

class DeveloperPanel : public Panel {
public:
    engine::Ref<engine::Button> closeDeveloperButton;

    void Awake() override;
    void OnDestroy() override;

    void OnCloseDeveloperButtonClicked();

private:
    void OnDeveloperPanelRequested(const DeveloperPanelRequested&) { Show(true); }
    void OnBackToHomeRequested(const BackToHomeRequested&) { Hide(true); }

    bool subscribed = false;
};
