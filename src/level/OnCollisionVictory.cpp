#include "src/level/OnCollisionVictory.h"

#include "engine/physics/Collider.h"
#include "src/game/StageMachine.h"

void OnCollisionVictory::OnContactStart(engine::Collider& other) {
    if (!other.gameObject()->CompareTag(PlayerTag)) return;
    // A run lost in the frame that carries it over the line stays lost: no bonus, no confetti.
    StageMachine* stages = StageMachine::Current();
    if (!stages || stages->gameStage != GameStage::Play) return;
    stages->BonusStage();
    for (const auto& piece : confetti)
        if (engine::GameObject* object = piece.get()) object->SetActive(true);
}
