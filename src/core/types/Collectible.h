#pragma once
// A thing the player can own (here, a playable character): a component on the collectible's
// template with its kind, its unique id and its preview picture.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "src/core/types/CollectibleType.h"

class Collectible : public engine::Behaviour {
public:
    // Designer data.
    CollectibleType type = CollectibleType::None;
    std::string preview; // sprite name
    std::string id;
    // Rendered at start by the preview generator; empty until then.
    engine::Sprite runtimePreview;

    CollectibleType Type() const { return type; }
    const std::string& UniqueId() const { return id; }
    // The rendered picture once there is one, else the designer's, which is never overwritten.
    engine::Sprite Preview() const {
        return runtimePreview.empty() ? engine::Sprite(preview) : runtimePreview;
    }
    void SetPreview(engine::Sprite sprite) { runtimePreview = std::move(sprite); }

    // A None collectible is owned without an entry; any other one while the saves hold its id,
    // whatever value is stored with it.
    bool IsUnlocked() const;
    // Owns it and remembers it as the last unlocked, which is also the character of the next
    // start; announces it with CollectibleUnlocked. Unlocking an owned one again still does both.
    void Unlock() { Unlock(true); }
    void Unlock(bool isEvent);
};
