#include "DataDirectoryFiles.h"

#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Resolves links and "..", so that two spellings of one place compare equal; lexical when the
// file system cannot answer.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) return resolved;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

// A hard link (or a second mount) elsewhere reaches the same file under a name of its own.
bool SameFileAsOneOf(const fs::path& dataDirectory, const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    for (fs::directory_iterator it(dataDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code same;
        if (DataDirectoryFiles::IsGameFileName(it->path().filename().string()) &&
            fs::equivalent(it->path(), file, same))
            return true;
    }
    return false;
}

} // namespace

bool DataDirectoryFiles::IsGameFileName(const std::string& name) {
    // By the name before the first dot: the save store's temporaries ("prefs.json.tmp-...") and
    // kept-aside copies ("prefs.json.corrupt-...") carry the save file's name in front.
    std::string_view stem = std::string_view(name).substr(0, name.find('.'));
    for (std::string_view owned : {SaveFile, AnalyticsFile, AnalyticsQueueFile})
        if (stem == owned.substr(0, owned.find('.'))) return true;
    return false;
}

bool DataDirectoryFiles::Owns(const std::string& dataDirectory, const std::string& file) {
    fs::path directory = Resolved(dataDirectory);
    fs::path target = Resolved(file);
    if (target.parent_path() == directory && IsGameFileName(target.filename().string())) return true;
    return SameFileAsOneOf(directory, target);
}
