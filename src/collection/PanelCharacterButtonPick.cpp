/*
 * Publishes the button through Instance, hides it, and hands a confirmation to the game manager.
 * PanelCharacter also calls OnClick directly, so it has to work while the button's object is
 * inactive.
 */
#include "src/collection/PanelCharacterButtonPick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/game/GameManager.h"

void PanelCharacterButtonPick::Awake() {
    Instance = this;
    if (engine::Button* button = GetComponent<engine::Button>()) {
        engine::Ref<PanelCharacterButtonPick> self = this;
        button->onClick.AddListener([self] {
            if (PanelCharacterButtonPick* pick = self.get()) pick->OnClick();
        });
    }
    gameObject()->SetActive(false);
}

void PanelCharacterButtonPick::OnClick() {
    if (GameManager* manager = GameManager::instance) manager->SetPlayer();
}
