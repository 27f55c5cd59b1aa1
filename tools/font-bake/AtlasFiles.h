#pragma once
// Writes a baked atlas as <stem>.glyphs and <stem>.r8 (see engine/render/GlyphAtlasFormat.h).
// Each file is written beside its place and renamed over it, so it is never left half written.
#include <filesystem>
#include <string>

#include "tools/font-bake/AtlasBaker.h"

namespace fontbake {

class AtlasFiles {
public:
    static bool Write(const BakedAtlas& atlas, const std::filesystem::path& stem, std::string& error);
    static std::string Metrics(const BakedAtlas& atlas, const std::string& pixelsFileName);

private:
    static bool WriteReplacing(const std::filesystem::path& path, const std::string& content,
                               std::string& error);
};

} // namespace fontbake
