#include "src/level/OnCollisionVictory.h"

#include "engine/physics/Collider.h"
#include "src/game/GameManager.h"

void OnCollisionVictory::OnContactStart(engine::Collider& other) {
    if (!other.gameObject()->CompareTag(PlayerTag)) return;
    if (GameManager* manager = GameManager::instance) manager->BonusStage();
    for (const auto& piece : confetti)
        if (engine::GameObject* object = piece.get()) object->SetActive(true);
}
