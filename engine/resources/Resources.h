#pragma once
// Reads designer content below one root folder (content/ by default). Paths are relative to that
// root and may come from data files, so a path that could reach outside it (an absolute path, a
// ".." part) is refused rather than resolved. A symlink inside the root may point within it; one
// that leads outside is refused before a byte of its target is read. Only regular files are read.
#include "engine/resources/TextAsset.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();

    // Every visible regular file directly in folder ("" is the root itself), optionally only those
    // with the given extension (".tsv"), sorted by name. Problems are logged; what could be read is
    // returned.
    static std::vector<TextAsset> LoadAllText(std::string_view folder, std::string_view extension = {});
    // The whole file, or nullopt with one logged error.
    static std::optional<std::string> LoadText(std::string_view relativePath);
    // The same without logging, for a caller that reports in its own words. error names the path.
    static bool ReadText(std::string_view relativePath, std::string& out, std::string& error);

    static bool IsSafeRelativePath(std::string_view relativePath);
};

} // namespace engine
