#pragma once
// One panel of the character-selection screen: the character's mug shot in a frame whose colour
// says what a tap did. A tap on an owned character selects it at once; a tap on a locked one
// offers the buy button, so a locked character is never picked. Every started panel is listed
// class-wide, which is how one panel's frame clears the others'.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "src/collection/Player.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class PanelCharacter : public engine::Behaviour {
public:
    enum class FrameType : std::int32_t { Off = 0, Active = 1, Pick = 2, Buy = 3, Disabled = 4 };

    // Every panel that has started and is not destroyed, in order of starting.
    static const std::vector<PanelCharacter*>& panels() { return registered; }

    bool isLocked = true;
    // Designer data: the frame applied at start.
    FrameType frameState = FrameType::Off;
    engine::Color colorActive{0.25f, 0.85f, 0.35f, 1};
    engine::Color colorPick{1.0f, 0.85f, 0.2f, 1};
    engine::Color colorBuy{0.2f, 0.6f, 1.0f, 1};
    engine::Color colorDisabled{0.55f, 0.55f, 0.6f, 1};
    // The mug shot's tint while the character is locked.
    engine::Color colorDisabledContentImage{0.3f, 0.3f, 0.35f, 1};
    engine::Ref<Player> player;
    engine::Ref<engine::Image> frameImage;
    engine::Ref<engine::Image> contentImage;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::GameObject> priceTag;
    engine::Ref<engine::Text> priceValue;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Any visible frame first clears every other panel that is not Active.
    void SetFrame(FrameType frameType);
    // true: every panel but the Active one goes Off; false: every panel does.
    static void AllFramesReset(bool resetSelection);
    // Follows ownership ("Default" is always owned): locked panels show the lock, the price tag
    // and a dimmed mug shot.
    void UpdateLock();
    void OnClick();

private:
    // Bought from the buy button: owned now, the tap selects and confirms it.
    void OnBought();

    static inline std::vector<PanelCharacter*> registered;
    bool listed = false;
};
