#pragma once
// The character, its side module and the camera rig, as the designer lays them out.
//
// Character (CharacterController, kinematic Rigidbody: every collider below is one body)
//   Top            the body (controller.top); tag "Player"; BoxCollider 0.6 x 0.4 x 0.6 centred
//                  on the top, so the top hits a gate bar at its height and passes below it
//     Board        controller.board; the board the model rides, hidden when the bonus runs out
//     SideLeft     CharacterSideManager, sideBase[0]; its stack hangs towards FootLeft
//     SideRight    CharacterSideManager, sideBase[1]
//     <models>     the character models (src/scene/CharacterModels.h), the one that runs active
//   FootLeft       feet[0] at (-split, feetHeight = 1, 0) above the root, which stands on the row's
//                  stair marker: BoxCollider 0.4 x 0.4 x 0.4 centred on the foot (reaching 0.8 to
//                  1.2 above the row). A foot more than 0.2 inside its 1.5-wide lane meets only
//                  that lane's elements (tiles centred at +-0.75, +-2.25, +-3.75)
//     Trail        a particle trail (controller.particleTrail), inactive until the level starts
//   FootRight      feet[1], the same
//     Trail
//   Wind           controller.particleWind, inactive
//
// Side module (CharacterSideModule, MeshRenderer of the stripe, contact BoxCollider 0.4^3)
//   WheelFront, WheelBack   wheels at the module's foot end; shown only on the last module
// The module's contact box is enabled only while it is the last module of its side, and the side
// keeps it centred on the foot: a hole, boost or ramp meets it exactly where it meets the foot box.
// The two stripe materials (matMain for even places, matAlt for odd) are shared by every module.
//
// Camera rig (CameraOperator, moved to the character's x and z at the followed height + 5)
//   CameraMount    at the rig; moved only by the camera's shake
//     Main Camera  tag "MainCamera": Camera, BlinkVolume, CameraBlink, CameraShake (shakes the
//                  mount on CameraShakeRequested); 13 behind and 2.5 above the rig, looking down
//                  the track
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

class CameraOperator;
class CharacterController;
class CharacterSideModule;
class Player;

namespace stilt {

// Every call makes a template with its own pair of stripe materials, shared by its modules.
engine::Prefab<CharacterSideModule> SideModuleTemplate();
// With the built-in "Default" model only.
engine::Prefab<CharacterController> CharacterTemplate();
// Riding these models, in order; with none, whoever builds it adds the models under Top.
engine::Prefab<CharacterController> CharacterTemplate(std::vector<engine::Prefab<Player>> models);
engine::Prefab<CameraOperator> CameraRigTemplate();

} // namespace stilt
