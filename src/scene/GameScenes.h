#pragma once
// The scenes of the game by build index (src/game/SceneIndex.h).
namespace stilt {

// Registers every scene builder with the runtime; call once at start.
void RegisterGameScenes();

} // namespace stilt
