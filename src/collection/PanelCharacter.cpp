/*
 * Drives a character panel from tap to selection or purchase offer. OnClick branches on the frame
 * state and on isLocked, which UpdateLock refreshes from the saved ownership whenever a frame is
 * set. Panels affect each other through the shared registered list, while the buy and pick buttons
 * are reached through their Instance.
 */
#include "src/collection/PanelCharacter.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/collection/BuyFolks.h"
#include "src/collection/PanelCharacterButtonPick.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/GameState.h"

namespace {

constexpr const char* DefaultId = "Default";

void HideObjectOf(engine::Behaviour* behaviour) {
    if (behaviour) behaviour->gameObject()->SetActive(false);
}

} // namespace

void PanelCharacter::Awake() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        engine::Ref<PanelCharacter> self = this;
        button->onClick.AddListener([self] {
            if (PanelCharacter* panel = self.get()) panel->OnClick();
        });
    }
}

void PanelCharacter::Start() {
    registered.push_back(this);
    listed = true;
    SetFrame(frameState);
}

void PanelCharacter::OnDestroy() {
    // Only Start lists a panel, so one destroyed before it started has nothing to remove.
    if (!listed) return;
    registered.erase(std::remove(registered.begin(), registered.end(), this), registered.end());
    listed = false;
}

void PanelCharacter::SetFrame(FrameType frameType) {
    engine::Image* frame = frameImage.get();
    if (frameType == FrameType::Off) {
        if (frame) frame->SetEnabled(false);
    } else {
        // The reset reaches this panel too and may set its frameState to Off; frameType is a copy,
        // so the requested frame still applies and is stored below. Resetting uses only Off, which
        // never takes this branch, so the recursion ends there.
        AllFramesReset(true);
        if (frame) {
            frame->SetEnabled(true);
            switch (frameType) {
            case FrameType::Active:
                frame->color = colorActive;
                break;
            case FrameType::Pick:
                frame->color = colorPick;
                break;
            case FrameType::Buy:
                frame->color = colorBuy;
                break;
            default:
                frame->color = colorDisabled;
                break;
            }
        }
    }
    frameState = frameType;
    UpdateLock();
}

void PanelCharacter::AllFramesReset(bool resetSelection) {
    // A copy: setting a frame runs UpdateLock, which may reach code that starts or ends panels.
    const std::vector<PanelCharacter*> all = registered;
    for (PanelCharacter* panel : all)
        if (!resetSelection || panel->frameState != FrameType::Active) panel->SetFrame(FrameType::Off);
}

void PanelCharacter::UpdateLock() {
    auto collection = GameState::Default().Get<CollectionSavable>();
    // Unlock is called only while the save lacks the id, not on each refresh.
    if (!collection->IsUnlocked(DefaultId)) collection->Unlock(DefaultId);
    const Player* shown = player.get();
    // A panel without a player counts as not locked and keeps its old price text.
    isLocked = shown && !shown->IsUnlocked();
    if (engine::Image* content = contentImage.get())
        content->color = isLocked ? colorDisabledContentImage : engine::Color::White();
    if (engine::Image* lock = lockImage.get()) lock->SetEnabled(isLocked);
    if (engine::GameObject* tag = priceTag.get()) tag->SetActive(isLocked);
    if (engine::Text* price = priceValue.get(); price && shown) price->text = std::to_string(shown->price);
}

void PanelCharacter::OnClick() {
    HideObjectOf(PanelCharacterButtonPick::Instance.get());
    BuyFolks* buy = BuyFolks::Instance.get();
    HideObjectOf(buy);
    // Tapping the Active panel keeps its frame and only clears the others.
    if (frameState == FrameType::Active) {
        AllFramesReset(true);
        return;
    }
    if (isLocked) {
        if (!buy) return;
        engine::Ref<PanelCharacter> self = this;
        // The offer is filled in before the button is shown and before CanAfford is asked, since
        // both steps concern this panel's character.
        buy->Offer(*this, player.get(), colorDisabled, [self] {
            if (PanelCharacter* panel = self.get()) panel->OnBought();
        });
        buy->gameObject()->SetActive(true); // shown, it refreshes itself
        SetFrame(buy->CanAfford() ? FrameType::Buy : FrameType::Disabled);
        return;
    }
    SetFrame(FrameType::Pick);
    if (PanelCharacterButtonPick* pick = PanelCharacterButtonPick::Instance.get()) pick->OnClick();
}

void PanelCharacter::OnBought() {
    // Must come before OnClick: with isLocked still true, the tap would make the offer again
    // instead of selecting the character.
    UpdateLock();
    OnClick();
    for (PanelCharacter* each : registered)
        each->UpdateLock();
}
