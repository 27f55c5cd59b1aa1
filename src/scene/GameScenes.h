#pragma once
// The scenes of the game by build index. Scene 0 is the game scene: one load per play-through.
namespace stilt {

constexpr int GameSceneIndex = 0;

// Registers every scene builder with the runtime; call once at start.
void RegisterGameScenes();

} // namespace stilt
