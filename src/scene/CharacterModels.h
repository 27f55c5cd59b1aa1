#pragma once
// The playable characters' models, assembled in code from primitives, chosen by a collectible's
// model name. Every model has the same rig, so the run animates each the same way:
//
// <id>             the model: Player (from the collection entry), Animator (Idle, Skate, Jump,
//                  Fall, ChestOpen; SkateBoarding switches Idle and Skate), CharacterModelPose
//   Figure         every visible part; the pose bobs, leans and tips it
//     ArmLeft      at the left shoulder, the pose swings it; its parts hang below
//     ArmRight
//
// A model stands on y = 0 with its face towards +z, about 1.1 to 1.5 units tall, and is placed
// 0.1 above the character's top, where the board is.
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "src/collection/CollectibleDefinition.h"

class Player;

namespace stilt {

// The names CharacterModelTemplate knows, in a fixed order.
const std::vector<std::string_view>& CharacterModelNames();

// The template of the entry's model dressed as the entry's Player (named after its id); empty
// when no model has the entry's model name.
engine::Prefab<Player> CharacterModelTemplate(const CollectibleDefinition& entry);

// The model of a scene without a collection: the "Default" character, owned from the start.
engine::Prefab<Player> DefaultCharacterModelTemplate();

} // namespace stilt
