#pragma once
// One tab of the collection screen, for one kind of collectible: switching its toggle on raises
// CollectionSectionChanged, which shows that kind's section and features its first collectible.
// The Currency tab starts on, as the screen opens on that section.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "src/core/types/CollectibleType.h"

namespace engine {
class Toggle;
}

class CollectionTab : public engine::Behaviour {
public:
    // Designer data, set before the tab wakes.
    CollectibleType type = CollectibleType::Currency;

    void Awake() override;

    void InitializeToggle();
    void OnValueChanged(bool isOn);

    engine::Toggle* toggle() const;

private:
    engine::Ref<engine::Toggle> toggleRef;
};
