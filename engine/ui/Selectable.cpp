/*
 * Decides whether a control may react from its own flag, its enabled state and the inherited
 * `UiState`.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiState.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && UiState::Of(*gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    return GetComponent<Graphic>();
}

} // namespace engine
