#pragma once
// On the currency revive button: its price label shows reviveCost (the label's authored text is a
// format, "{0}" standing for the price), and the button can be pressed only while the saved
// balance covers that price; below it the button is dimmed. Without a price it stays off.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "src/core/assets/IntVariable.h"

class SavableChanged;
namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

class ReviveButtonCurrency : public engine::Behaviour {
public:
    // How much of its opacity the button keeps while the balance is short.
    static constexpr float DimmedAlpha = 0.45f;

    // Designer data.
    engine::Ref<IntVariable> reviveCost;
    engine::Ref<engine::Text> reviveCostLabel;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

    bool Affordable() const;

private:
    void OnSavableChanged(const SavableChanged& e);
    void Refresh();

    engine::Ref<engine::Button> button;
    engine::Ref<engine::CanvasGroup> group;
    bool subscribed = false;
};
