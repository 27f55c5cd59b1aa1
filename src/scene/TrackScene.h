#pragma once
// The track of the game scene: the level builder with its templates and the installed level set.
class LevelMaker;

namespace engine {
class Transform;
}

namespace stilt {

// Creates the "LevelMaker" object building from LevelSet::Current() ahead of character. When no
// set is installed yet the shipped one is loaded; if that fails the error is logged and no track
// is built (nullptr).
LevelMaker* BuildTrack(engine::Transform* character);

} // namespace stilt
