#pragma once
// The buy button of the character-selection screen: sells the character of the locked panel that
// was tapped, for that character's price. Hidden until a locked panel is tapped; each time it is
// shown it refreshes its look from the currency. It knows the panel only through its offer, so
// the panels stay the ones who decide what a tap means.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "src/collection/Player.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class BuyFolks : public engine::Behaviour {
public:
    // The last one created.
    static inline engine::Ref<BuyFolks> Instance;

    // Designer data.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> priceText;
    int price = 1000;
    // The offer of the last locked panel tapped: the one who sells (destroyed, it sells nothing),
    // its character, the price's colour while the balance falls short and what it does once sold.
    engine::Ref<engine::Behaviour> seller;
    engine::Ref<Player> character;
    engine::Color priceColorShort = engine::Color::White();
    std::function<void()> onSold;

    void Awake() override;
    void OnEnable() override;

    // Takes the offer; the price is the character's (kept as it is without one).
    void Offer(engine::Behaviour& from, Player* offered, engine::Color colorShort,
               std::function<void()> sold);

    bool CanAfford() const;
    void Refresh();
    // Does nothing unless the currency covers the price.
    void OnClick();
};
