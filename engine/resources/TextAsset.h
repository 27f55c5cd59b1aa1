#pragma once
#include <string>

namespace engine {

// One text file of content: Name is the file stem ("en" for Localization/en.tsv).
struct TextAsset {
    std::string Name;
    std::string Text;
};

} // namespace engine
