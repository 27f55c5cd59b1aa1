#pragma once
// A short notice over every screen that something was unlocked: it shows on each
// CollectibleUnlocked and hides showDuration seconds after its show completed. Another unlock
// while it is up shows it again and starts the wait over.
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "src/ui/panels/Panel.h"

class CollectibleUnlocked;
namespace engine {
class Text;
}

class CollectibleUnlockedToast : public Panel {
public:
    static constexpr float DefaultShowDuration = 3.0f;

    // Designer data.
    float showDuration = DefaultShowDuration;
    // Shows the unlocked collectible's id; may be empty.
    engine::Ref<engine::Text> nameText;

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnShow() override;

private:
    void OnUnlocked(const CollectibleUnlocked& e);

    engine::Sequence hideSequence;
    bool subscribed = false;
};
