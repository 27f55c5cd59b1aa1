#include "engine/render/TextFonts.h"

#include <string>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/GlyphAtlasFormat.h"

namespace engine {

TextFonts TextFonts::Load(const std::filesystem::path& folder) {
    auto load = [&](const char* name) {
        // Appended piece by piece: GCC 12 misreads a chain of + here as an overlapping copy.
        std::string file(name);
        file.append(GlyphAtlasFormat::MetricsExtension);
        return GlyphAtlas::Load(folder / file);
    };
    return TextFonts{load("ui"), load("label")};
}

} // namespace engine
