#pragma once
// The templates of the track, assembled in code: the level module (also used for the bonus
// staircase, with its end piece and chest), the finish module and the in-level coin counter.
//
// Module layout (local to the module root, 8 units along z; row r at z = 2r, y = its height):
//   LevelModule
//     Label                      module label (TextMesh)
//     Row0..Row3                 LevelModuleRow
//       FloorFrame  z 1.8        Stair (the character moves on to the next row past z 2.0) and
//                                the side rails; hidden by a hole in lane 2
//       FloorBottom              filler under the row (inactive)
//       Label                    row label (TextMesh)
//       Floor/Lane0..Lane3/TileL,TileR   floor tiles, 1 unit thick, top surface at row y + 1
//         Hole, SpeedBoost, Ramp (inactive children of each tile)
//       Coins/CoinPair0..3/CoinL,CoinR, Pickups/PickupPair0..3/..., Obstacles/ObstaclePair0..3/...
//       Gate (PillarBase, Top with GateTop)  base on the floor surface (inactive)
//       Saws/SawL,SawR           a pair of Obstacles in lane 2 (inactive)
//     BonusFinal                 end piece of the last bonus module (inactive): podium, chest
//                                and the VictoryTrigger across the last row
// The finish module adds Row0/FinishLine (OnCollisionVictory with two confetti effects).
//
// Colliders (designer data; the feet are 0.4-unit boxes at the floor surface):
//   hole 1.1 x 0.7 x 1.4, speed boost 1.1 x 0.5 x 1.4, ramp 1.1 x 0.6 x 1.2: on the tile, so a foot
//   inside a lane meets its own lane's element and never the neighbour's (lanes are 1.5 wide), and a
//   foot must be 0.1 into a water tile along the track before it falls;
//   pickup 1.1 x 0.8 x 0.8, obstacle and saw 1.1 x 1.0 x 0.6; coin 0.9 x 1.2 x 0.8;
//   gate bar: from just below the bar (bar centre − 0.15) up 400 units, across the track, so
//   anything of the character above the bar hits it, however tall its stack; finish line and
//   victory trigger: walls across the track from 5 below to 395 above the floor.
#include "engine/core/Prefab.h"

class CoinCounter;
class LevelModule;

namespace stilt {

engine::Prefab<LevelModule> LevelModuleTemplate();
// The level module with the finish line across its first row; the builder gives it its rows.
engine::Prefab<LevelModule> FinishModuleTemplate();
// A UI object (RectTransform, Text, CoinCounter) to be placed under a canvas.
engine::Prefab<CoinCounter> CoinCounterTemplate();

} // namespace stilt
