#pragma once
// Writes the run's state as one JSON line every 0.1 s of game time: time, stage, the character's
// position, side length, visual length, split, speed and boost, score and multiplier, and the names
// of the panels that are shown (from Show until Hide). For tests, tuning and plots.
#include <string>

#include "engine/core/FrameSystem.h"

class OutputFile;

class Probe : public engine::FrameSystem {
public:
    static constexpr double Interval = 0.1;

    explicit Probe(OutputFile& out);
    void AfterLateUpdate() override;
    // The state of this moment as one JSON object (no line end) in `line`; false while the game
    // scene has no game manager or character.
    static bool Describe(std::string& line);

private:
    OutputFile& file;
    double next = 0;
    std::string line;
};
