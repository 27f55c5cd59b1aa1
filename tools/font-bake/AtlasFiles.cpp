/*
 * Turns a baked atlas into two files, a text of metrics with one record a line and the raw pixels
 * as row differences. Write derives both paths from the stem and hands each finished content to
 * WriteReplacing, which goes through a temporary file. The metrics name the pixel file without its
 * folder, so the two belong side by side.
 */
#include "tools/font-bake/AtlasFiles.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/render/GlyphAtlasFormat.h"

namespace fontbake {
namespace {

// Six decimals are far below a pixel at any size text is drawn.
std::string Em(float value) {
    // %.6g keeps six significant digits and drops trailing zeros: 0.927734375 is written as
    // 0.927734 and 0.5 as 0.5.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
    return buffer;
}

// Each row as its difference from the one above: the field changes little from row to row, so
// the bytes are mostly small and repeat, which is what the download's compression feeds on.
std::string RowDelta(const BakedAtlas& atlas) {
    std::string out(atlas.pixels.begin(), atlas.pixels.end());
    const auto width = static_cast<std::size_t>(atlas.width);
    // The first row stays as it is. Differences wrap modulo 256: 3 below 250 is stored as 9, and
    // 250 + 9 wraps back to 3, so adding rows from the top down restores the pixels exactly.
    for (std::size_t i = width; i < out.size(); ++i)
        out[i] = static_cast<char>(atlas.pixels[i] - atlas.pixels[i - width]);
    return out;
}

} // namespace

std::string AtlasFiles::Metrics(const BakedAtlas& atlas, const std::string& pixelsFileName) {
    std::string out;
    out += std::string(engine::GlyphAtlasFormat::Header) + "\n";
    out += "pixels " + pixelsFileName + " " + std::to_string(atlas.width) + " " +
           std::to_string(atlas.height) + " " + std::string(engine::GlyphAtlasFormat::RowDeltaEncoding) +
           "\n";
    out += "em " + std::to_string(atlas.settings.pixelsPerEm) + " " +
           std::to_string(atlas.settings.spreadPixels) + "\n";
    out += "line " + Em(atlas.ascent) + " " + Em(atlas.descent) + " " + Em(atlas.lineHeight) + "\n";
    // The size appears twice, as width and height, because the block is square.
    out += "solid " + std::to_string(atlas.solidX) + " " + std::to_string(atlas.solidY) + " " +
           std::to_string(atlas.solidSize) + " " + std::to_string(atlas.solidSize) + "\n";
    // Glyphs without an outline are listed too, with a size of 0, since their advance still
    // counts.
    for (const BakedGlyph& g : atlas.glyphs)
        out += "glyph " + std::to_string(g.codePoint) + " " + std::to_string(g.x) + " " +
               std::to_string(g.y) + " " + std::to_string(g.w) + " " + std::to_string(g.h) + " " +
               Em(g.left) + " " + Em(g.top) + " " + Em(g.advance) + "\n";
    for (const BakedKerning& k : atlas.kerning)
        out += "kern " + std::to_string(k.left) + " " + std::to_string(k.right) + " " + Em(k.em) + "\n";
    return out;
}

bool AtlasFiles::WriteReplacing(const std::filesystem::path& path, const std::string& content,
                                std::string& error) {
    // In the same folder as the target, so the rename does not cross file systems.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Closing flushes the last buffered bytes, so the check has to follow it to notice a full
        // disk; a failed open shows up there as well.
        out.close();
        if (!out) {
            error = temporary.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        error = path.string() + ": cannot be replaced: " + renameError.message();
        return false;
    }
    return true;
}

bool AtlasFiles::Write(const BakedAtlas& atlas, const std::filesystem::path& stem, std::string& error) {
    std::filesystem::path pixelsPath = stem;
    // Appends to the name instead of replacing an extension, so a stem such as ui.v2 keeps its dot
    // and all after it.
    pixelsPath += engine::GlyphAtlasFormat::PixelsExtension;
    std::filesystem::path metricsPath = stem;
    metricsPath += engine::GlyphAtlasFormat::MetricsExtension;
    std::error_code ignored;
    // An error here needs no report of its own: without the folder, opening the temporary file
    // fails and WriteReplacing gives the reason.
    if (stem.has_parent_path()) std::filesystem::create_directories(stem.parent_path(), ignored);
    // Pixels first: a reader never finds metrics that point at pixels not yet written.
    const std::string pixels = RowDelta(atlas);
    return WriteReplacing(pixelsPath, pixels, error) &&
           WriteReplacing(metricsPath, Metrics(atlas, pixelsPath.filename().string()), error);
}

} // namespace fontbake
