#pragma once
// Loads the shared designer values of content/design.json into the AssetDatabase: every variable
// under its asset name, then the DesignSetup that refers to them. The format:
//   {
//     "variables": {
//       "GainCurrency":  {"type": "IntVariable", "value": 100},
//       "PolicyLink":    {"type": "StringVariable", "value": "https://www.example.com/privacy"},
//       "Offset":        {"type": "Vector3Variable", "value": [0, 1.5, -2]},
//       "ScoreToReward": {"type": "CurveVariable", "keys": [[time, value, inTangent, outTangent], ...]}
//     },
//     "DesignSetup": {"gainCurrency": "GainCurrency", "policyLink": "PolicyLink", ...}
//   }
// Types: BoolVariable, IntVariable, FloatVariable, StringVariable (a "value" of that JSON type),
// Vector2Variable and Vector3Variable (an array of 2 or 3 numbers), CurveVariable (one or more keys).
// Every DesignSetup field is required and names a variable of the matching class. A third section,
// "MobilePostprocessingSettings", is the post-processing look, read by PostprocessSettingsLoader.
#include <string>
#include <string_view>

class DesignLoader {
public:
    // Relative to the content root.
    static constexpr const char* FileName = "design.json";

    // Reads FileName through engine::Resources. On any problem nothing is added and error holds one
    // line naming the file and the field; the app treats that as bad designer data.
    static bool Load(std::string& error);
    // The same for text already read (messages still name FileName).
    static bool LoadText(std::string_view text, std::string& error);
};
