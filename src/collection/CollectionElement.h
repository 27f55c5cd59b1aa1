#pragma once
// One slot of the collection screen (also the screen's large display): the collectible's preview,
// dimmed with a lock while it is not owned, and a border while it is the featured one. Tapping a
// filled slot features its collectible; featuring an owned one selects and remembers it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "src/core/types/Collectible.h"

class CollectibleUnlocked;
class CollectionElementFeatured;
namespace engine {
class Image;
class Text;
} // namespace engine

class CollectionElement : public engine::Behaviour {
public:
    // Designer data.
    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Image> lockIcon;
    engine::Color lockedColor{0.3f, 0.3f, 0.38f, 1};
    engine::Ref<engine::Image> featuredBorder;
    // Shows the collectible's id; a collectible without a preview picture is drawn as a badge in
    // a colour of its own, so the characters still tell apart.
    engine::Ref<engine::Text> nameLabel;
    // The large display: it is filled by the panel and ignores featured events.
    bool isFeatured = false;
    // The slot's collectible is granted (silently) when the slot is filled.
    bool isUnlocked = false;

    engine::Ref<Collectible> collectible;

    void Awake() override;
    void OnDestroy() override;

    void Initialize(Collectible* shown);
    void UpdatePreview();
    void OnClick();

    // The badge colour of a collectible without a preview: the same id always gets the same one.
    static engine::Color BadgeColor(const std::string& id);

private:
    void OnFeatured(const CollectionElementFeatured& e);
    void OnUnlocked(const CollectibleUnlocked&) { UpdatePreview(); }

    bool subscribed = false;
};
