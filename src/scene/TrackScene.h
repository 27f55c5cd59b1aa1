#pragma once
// The track of the game scene: the level builder with its templates and the installed level set.
class LevelMaker;

namespace engine {
class Transform;
}

namespace stilt {

// Creates the "LevelMaker" object building from the installed level set (LevelSet::Shared())
// ahead of character, which must be created first: the builder hands it the start height when it
// wakes. The set must be installed before (the app does so at start, or refuses to run).
LevelMaker* BuildTrack(engine::Transform* character);

} // namespace stilt
