/*
 * Draws one collectible and keeps its look in step with two events. A click only raises
 * CollectionElementFeatured; the slots then react to it in OnFeatured, where the matching one
 * lights its border and, if its collectible is owned, saves the choice and raises
 * CurrencyItemChanged. An unlock event redraws the slot, whichever collectible it was for.
 */
#include "src/collection/CollectionElement.h"

#include <cstdint>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/collection/UnlockRandomCollectibleButton.h"
#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/events/CurrencyItemChanged.h"
#include "src/core/save/GameState.h"
#include "src/core/save/ItemFeaturedSavable.h"
#include "src/core/save/SaveBatch.h"

namespace {

// Bright, distinct hues that carry white text.
constexpr engine::Color BadgePalette[] = {
    {0.93f, 0.33f, 0.31f, 1}, {0.96f, 0.58f, 0.16f, 1}, {0.13f, 0.70f, 0.40f, 1}, {0.15f, 0.53f, 0.92f, 1},
    {0.49f, 0.23f, 0.93f, 1}, {0.88f, 0.27f, 0.62f, 1}, {0.05f, 0.62f, 0.66f, 1}, {0.55f, 0.40f, 0.25f, 1},
};

} // namespace

engine::Color CollectionElement::BadgeColor(const std::string& id) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    // Read as unsigned char: where char is signed, a byte above 127 would be sign-extended and
    // give another hash.
    for (unsigned char ch : id)
        hash = (hash ^ ch) * 16777619u;
    // The remainder is below the palette's size of 8, so every hash is a valid index. The id "a"
    // hashes to 0xE40C292C, remainder 4, the fifth colour; ids with equal remainders share one.
    return BadgePalette[hash % std::size(BadgePalette)];
}

void CollectionElement::Awake() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        engine::Ref<CollectionElement> self = this;
        button->onClick.AddListener([self] {
            if (CollectionElement* element = self.get()) element->OnClick();
        });
    }
    CollectionElementFeatured::AddListener<&CollectionElement::OnFeatured>(this);
    CollectibleUnlocked::AddListener<&CollectionElement::OnUnlocked>(this);
    subscribed = true;
}

void CollectionElement::OnDestroy() {
    if (!subscribed) return;
    CollectionElementFeatured::RemoveListener<&CollectionElement::OnFeatured>(this);
    CollectibleUnlocked::RemoveListener<&CollectionElement::OnUnlocked>(this);
    subscribed = false;
}

void CollectionElement::Initialize(Collectible* shown) {
    collectible = shown;
    if (isUnlocked && shown && !shown->IsUnlocked()) {
        SaveBatch batch;
        shown->Unlock(false);
        // Raised after the unlock, since OnFeatured saves only an owned collectible, and after
        // `collectible` is set, so this slot recognises itself in the event.
        CollectionElementFeatured::Raise(engine::Ref<Collectible>(shown));
    }
    UpdatePreview();
}

void CollectionElement::UpdatePreview() {
    const Collectible* shown = collectible.get();
    // An empty slot switches its whole object off; a later Initialize with a collectible switches
    // it on again.
    gameObject()->SetActive(shown != nullptr);
    if (!shown) return;
    const bool owned = shown->IsUnlocked();
    if (engine::Image* preview = previewImage.get()) {
        const engine::Sprite picture = shown->Preview();
        if (!picture.empty()) preview->SetSprite(picture);
        // White leaves a real picture's colours unchanged, while a badge takes its colour from the
        // id. lockedColor replaces either one until the collectible is owned.
        const engine::Color ownedColor =
            picture.empty() ? BadgeColor(shown->UniqueId()) : engine::Color::White();
        preview->color = owned ? ownedColor : lockedColor;
    }
    if (engine::Text* name = nameLabel.get()) name->text = shown->UniqueId();
    if (engine::Image* lock = lockIcon.get()) lock->gameObject()->SetActive(!owned);
}

// Featuring an owned collectible saves it as featured and as the chosen character, two savables
// of one choice.
void CollectionElement::OnClick() {
    if (Collectible* shown = collectible.get()) {
        SaveBatch batch;
        CollectionElementFeatured::Raise(engine::Ref<Collectible>(shown));
    }
}

void CollectionElement::OnFeatured(const CollectionElementFeatured& e) {
    if (isFeatured) return;
    Collectible* mine = collectible.get();
    engine::Image* border = featuredBorder.get();
    const bool isMine = mine && e.Collectible.get() == mine;
    // A repeated highlight means nothing, except while the roulette lands on the same slot again.
    if (isMine && border && border->enabled() && !UnlockRandomCollectibleButton::isBlock) return;
    // Slots without the featured collectible pass here too, which is how the previous one loses
    // its border.
    if (border) border->SetEnabled(isMine);
    // A locked collectible gets the border but goes no further, so the saved choice stays an owned
    // one.
    if (!isMine || !mine->IsUnlocked()) return;
    GameState::Default().Get<ItemFeaturedSavable>()->SetValue(mine->UniqueId());
    CurrencyItemChanged::Raise(mine->UniqueId());
}
