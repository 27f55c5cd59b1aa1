#pragma once
// Build indices of the scenes. One play-through is one load of the game scene; the example
// scene tries the level screens with a mock level (the developer panel moves between them).
namespace SceneIndex {
constexpr int Game = 0;
constexpr int Example = 1;
} // namespace SceneIndex
