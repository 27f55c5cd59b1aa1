// font-bake OUT_STEM --font FILE... [--tables DIR] [--code DIR]... [--data DIR]... [--em PIXELS]
//           [--spread PIXELS]
//
// Bakes the glyph atlas of exactly the characters the game draws: every character of the
// translation tables (*.tsv in --tables), every character inside the string literals of the code
// (*.h, *.cpp below each --code folder), every character of the designer data drawn as it stands
// (*.json below each --data folder, such as the levels' world labels) and printable ASCII, which
// the code composes at run time (numbers, names). The fonts are tried in order for each character. Writes
// OUT_STEM.glyphs and OUT_STEM.r8 (engine/render/GlyphAtlasFormat.h); the build runs it into <build>/fonts/
// and nothing it makes is committed. A character no font has is reported and left out; a table that is not
// valid UTF-8 is reported and skipped, as the game skips it.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/font-bake/AtlasBaker.h"
#include "tools/font-bake/AtlasFiles.h"
#include "tools/font-bake/CharacterSet.h"

using namespace fontbake;
namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path outStem;
    std::vector<fs::path> fonts;
    std::vector<fs::path> tableFolders;
    std::vector<fs::path> codeFolders;
    std::vector<fs::path> dataFolders;
    BakeSettings settings;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "font-bake: %s\nusage: font-bake OUT_STEM --font FILE... [--tables DIR] [--code DIR]... "
                 "[--data DIR]... [--em PIXELS] [--spread PIXELS]\n",
                 problem.c_str());
    return 2;
}

bool ParsePositive(const std::string& text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0 && out <= 256;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!arg.starts_with("--")) {
            if (!options.outStem.empty()) return problem = "more than one OUT_STEM: " + arg, false;
            options.outStem = arg;
            continue;
        }
        if (i + 1 >= argc) return problem = arg + " needs a value", false;
        const std::string value = argv[++i];
        if (arg == "--font") {
            options.fonts.emplace_back(value);
        } else if (arg == "--tables") {
            options.tableFolders.emplace_back(value);
        } else if (arg == "--code") {
            options.codeFolders.emplace_back(value);
        } else if (arg == "--data") {
            options.dataFolders.emplace_back(value);
        } else if (arg == "--em") {
            if (!ParsePositive(value, options.settings.pixelsPerEm))
                return problem = "bad --em " + value, false;
        } else if (arg == "--spread") {
            if (!ParsePositive(value, options.settings.spreadPixels))
                return problem = "bad --spread " + value, false;
        } else {
            return problem = "unknown option " + arg, false;
        }
    }
    if (options.outStem.empty()) return problem = "no OUT_STEM given", false;
    if (options.fonts.empty()) return problem = "no --font given", false;
    return true;
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Sorted, so the atlas comes out the same whatever order the folder lists its files in.
std::vector<fs::path> FilesIn(const fs::path& folder, bool recursive,
                              std::initializer_list<const char*> extensions) {
    std::vector<fs::path> files;
    auto take = [&](const fs::directory_entry& entry) {
        if (!entry.is_regular_file()) return;
        for (const char* extension : extensions)
            if (entry.path().extension() == extension) files.push_back(entry.path());
    };
    if (recursive)
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            take(entry);
    else
        for (const auto& entry : fs::directory_iterator(folder))
            take(entry);
    std::sort(files.begin(), files.end());
    return files;
}

bool CollectCharacters(const Options& options, CharacterSet& characters) {
    characters.AddRange(0x20, 0x7E);
    std::string text, error;
    try {
        // Tables and data are drawn as they stand: every character of them counts.
        std::vector<fs::path> texts;
        for (const fs::path& folder : options.tableFolders)
            for (const fs::path& table : FilesIn(folder, false, {".tsv"}))
                texts.push_back(table);
        for (const fs::path& folder : options.dataFolders)
            for (const fs::path& data : FilesIn(folder, true, {".json"}))
                texts.push_back(data);
        for (const fs::path& file : texts) {
            if (!ReadFile(file, text)) {
                std::fprintf(stderr, "font-bake: %s: cannot be read\n", file.c_str());
                return false;
            }
            if (!characters.AddText(text, error))
                std::fprintf(stderr, "font-bake: warning: %s %s; its characters are left out\n", file.c_str(),
                             error.c_str());
        }
        for (const fs::path& folder : options.codeFolders)
            for (const fs::path& source : FilesIn(folder, true, {".h", ".cpp"}))
                if (ReadFile(source, text)) characters.AddStringLiterals(text);
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "font-bake: %s\n", e.what());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    Options options;
    std::string problem;
    if (!ParseOptions(argc, argv, options, problem)) return Usage(problem);

    CharacterSet characters;
    if (!CollectCharacters(options, characters)) return 1;
    AtlasBaker baker;
    for (const fs::path& font : options.fonts)
        if (!baker.AddFont(font, problem)) {
            std::fprintf(stderr, "font-bake: %s (scripts/install-deps installs the font packages)\n",
                         problem.c_str());
            return 1;
        }
    BakedAtlas atlas;
    if (!baker.Bake(characters.codePoints(), options.settings, atlas, problem) ||
        !AtlasFiles::Write(atlas, options.outStem, problem)) {
        std::fprintf(stderr, "font-bake: %s\n", problem.c_str());
        return 1;
    }
    for (std::uint32_t missing : atlas.missing)
        std::fprintf(stderr, "font-bake: warning: no font has U+%04X; it draws as the fallback glyph\n",
                     missing);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    std::printf("font-bake: %zu glyphs, %zu kerning pairs, %dx%d atlas, %lld ms -> %s.glyphs\n",
                atlas.glyphs.size(), atlas.kerning.size(), atlas.width, atlas.height,
                static_cast<long long>(ms), options.outStem.c_str());
    return 0;
}
