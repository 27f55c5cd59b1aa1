#pragma once
// Build indices of the scenes. One play-through is one load of the game scene.
namespace SceneIndex {
constexpr int Game = 0;
}
