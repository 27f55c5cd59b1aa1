#pragma once
// What the contact handlers of the track elements share: the character, and whether the object
// that touched an element is the last module of a side (a foot), the only one holes, boosts and
// ramps answer to.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/character/CharacterController.h"
#include "src/character/CharacterSideModule.h"

class TrackContact {
public:
    TrackContact() = delete;

    static bool IsFoot(const engine::Collider& other) {
        const CharacterSideModule* module = other.gameObject()->GetComponent<CharacterSideModule>();
        return module && module->isLast;
    }

    // Adds delta to the character's side length through its setter.
    static void AddSideLength(float delta) {
        if (CharacterController* character = CharacterController::instance)
            character->SetSideLength(character->SideLength() + delta);
    }
};
