/*
 * Polls the back key each frame and raises EscapeClicked when it goes down.
 */
#include "src/core/input/EscapeManager.h"

#include "engine/input/Input.h"
#include "src/core/events/EscapeClicked.h"

void EscapeManager::Update() {
    if (engine::Input::GetBackDown()) EscapeClicked::Raise();
}
