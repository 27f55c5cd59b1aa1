#pragma once
// The level progression of the game scene over the installed level set: one custom level per
// level definition, in the set's order, each laid by the track builder. The random choice starts
// at the third level (the first two teach the controls) and avoids the last three levels played;
// a smaller set keeps at least two levels to choose from where it has them, and avoids as many as
// it can, so a --levels file of any length plays without warnings. The stage machine announces each run, so
// this manager raises no LevelStarted.
#include <memory>

class LevelManager;
struct LevelSet;

class ShippedLevelProgression {
public:
    static constexpr int MinRandomLevel = 2;
    static constexpr int PlayedLevelsSize = 3;

    // Creates the "LevelManager" object. The custom level assets live for the process (they
    // outlive every scene load) and are made again only for a set of another length.
    static LevelManager* Build(const std::shared_ptr<const LevelSet>& levels);
};
