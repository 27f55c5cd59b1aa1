#pragma once
// The buy button of the character-selection screen: sells the character of the locked panel that
// was tapped, for that character's price. Hidden until a locked panel is tapped; each time it is
// shown it refreshes its look from the currency.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class PanelCharacter;

class BuyFolks : public engine::Behaviour {
public:
    // The last one created.
    static inline engine::Ref<BuyFolks> Instance;

    // Designer data.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> priceText;
    int price = 1000;
    // The panel being bought, set by its tap.
    engine::Ref<PanelCharacter> panel;

    void Awake() override;
    void OnEnable() override;

    bool CanAfford() const;
    void Refresh();
    // Does nothing unless the currency covers the price.
    void OnClick();
};
