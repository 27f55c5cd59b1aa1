#pragma once
// Small option types shared by tweens, sequences and their builders.
namespace engine {

// What a looping tween does at the end of each loop.
enum class LoopType {
    Restart, // jump back to the start value and play again
    Yoyo,    // play backwards, then forwards again, and so on
};

// How a rotation tween treats Euler angles.
enum class RotateMode {
    Fast,          // the shortest way round on each axis (350 -> 10 turns 20 degrees)
    FastBeyond360, // the angles as given, so 0 -> 720 spins twice
};

struct PathOptions {
    // Waypoints and motion in the parent's space instead of world space.
    bool local = false;
    // Turns the transform to face along the path while it moves.
    bool orientToPath = false;
};

} // namespace engine
