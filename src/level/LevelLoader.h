#pragma once
// Reads the level data of content/levels/:
//   levels.json   {"levels": ["level01.json", ...], "bonus": "bonus.json", "finish": "finish.json"}
//                 names relative to the levels folder; absolute names and ".." are refused.
//   a level file  {"characterStartHeight": 4, "modules": [module, ...]}   (modules: at least one,
//                 at most MaxModules; characterStartHeight optional, 4 by default, at most
//                 MaxStartHeight)
//   bonus file    a level file whose modules are the bonus staircase
//   finish file   one module
//   a module      {"stairSequence": [0, 1, 0, 0], "holeSequence": [...], "rampSequence", ...,
//                  "labelSequence": ["", ...], "labelModule": "..."}: every field optional and
//                 named as in LevelModuleDefinition; a missing list keeps its default, a given
//                 list replaces it (a shorter one leaves the later rows absent). Integer lists
//                 take whole numbers only; coinSequence takes any numbers.
//   colours       "#RRGGBB" or "#RRGGBBAA" strings, or [r, g, b] / [r, g, b, a] arrays of numbers
//                 from 0 to 1 (alpha 1 when left out).
// Unknown fields are errors. A --levels file holds the definitions inline:
//   {"levels": [level, ...], "bonus": level?, "finish": module?}
// and keeps the shipped bonus and finish when it leaves them out.
//
// Every function reports the first problem as one line naming the file and the field, e.g.
//   levels/level03.json: modules[2].holeSequence[1]: expected an integer, got 1.5
// and leaves its output untouched on failure.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "src/level/LevelDefinition.h"
#include "src/level/LevelModuleDefinition.h"
#include "src/level/LevelSet.h"

class LevelLoader {
public:
    // Relative to the content root.
    static constexpr const char* Folder = "levels";
    static constexpr const char* IndexFile = "levels/levels.json";
    // Far above any level of ours, far below what would take the builder more than a moment.
    static constexpr int MaxStartHeight = 1000;
    static constexpr std::size_t MaxModules = 1000;

    // The shipped set: the index and every file it names, through engine::Resources.
    static bool LoadShipped(LevelSet& out, std::string& error);
    // Applies a --levels file (any path the user names) on top of inOut.
    static bool LoadOverride(const std::filesystem::path& file, LevelSet& inOut, std::string& error);
    // The same for text already read; fileName leads the messages.
    static bool LoadOverrideText(std::string_view fileName, std::string_view text, LevelSet& inOut,
                                 std::string& error);
    // Loads the shipped set, applies the override file when one is named, and installs the
    // result as LevelSet::Current(). Nothing is installed on failure.
    static bool Install(const std::filesystem::path& overrideFile, std::string& error);

    static bool ParseLevel(std::string_view fileName, std::string_view text, LevelDefinition& out,
                           std::string& error);
    static bool ParseModule(std::string_view fileName, std::string_view text, LevelModuleDefinition& out,
                            std::string& error);
};
