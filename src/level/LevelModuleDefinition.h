#pragma once
// How the four rows of one track module are built. Every list is read at index r for row r
// (0 nearest the start); an entry beyond the end of a list counts as absent, which is not the
// same as 0 for the gate and saw lists (absent leaves the template as it is). A list missing
// from a level file keeps the default below; a list given in the file replaces it whole, so a
// shorter list leaves the later rows absent.
//
// Lane masks (ramps, holes, boosts): bit k marks lane pair k, counted outwards from the centre
// line. Pickup and obstacle numbers: lane + 1 of the one pair shown (1 to 4; above 4 hides all).
// Coins: a mirrored pair at x = ±(0.5 + 1.5 × (value − 1)).
#include <string>
#include <vector>

#include "engine/math/Color.h"

struct LevelModuleDefinition {
    std::vector<int> stairSequence{0, 0, 0, 0};
    std::vector<int> rampSequence{0, 0, 0, 0};
    std::vector<int> holeSequence{0, 0, 0, 0};
    std::vector<int> speedBoostSequence{0, 0, 0, 0};
    std::vector<float> coinSequence{0, 0, 0, 0};
    std::vector<int> pickupSequence{0, 0, 0, 0};
    std::vector<int> obstacleSequence{0, 0, 0, 0};
    std::vector<int> gateSequence{0, 0, 0, 0};
    std::vector<int> sawSequence{0, 0, 0, 0};
    // Empty: every row keeps its template colour.
    std::vector<engine::Color> colorSequence;
    std::vector<std::string> labelSequence{"", "", "", ""};
    std::string labelModule;
};
