#pragma once
// Reads the post-processing look from its section of content/design.json:
//   "MobilePostprocessingSettings": {
//     "bloomSettings":    {"enabled": true, "quality": "Low", "intensity": 0.8, "offset": 1, "threshold":
//     0.8}, "vignetteSettings": {"enabled": true, "color": [0, 0, 0, 1], "intensity": 0.3, "radius": 1.2},
//     ...
//   }
// One object per effect, named like the fields of MobilePostprocessingSettings, each field named
// like the record's; what is left out keeps the record's default (an effect left out is off).
// A bad effect (an unknown field, a wrong type, a negative intensity, an unknown quality, a
// downsample below 1) is one error naming the file and the field, and that effect alone is off:
// the look degrades, the game plays on.
#include <string_view>

#include "src/rendering/MobilePostprocessingSettings.h"

class PostprocessSettingsLoader {
public:
    static constexpr const char* FileName = "design.json";
    static constexpr const char* SectionName = "MobilePostprocessingSettings";

    // Reads FileName through engine::Resources; a file that cannot be read is one error and
    // every effect is off.
    static MobilePostprocessingSettings Load();
    static MobilePostprocessingSettings LoadText(std::string_view text);
};
