#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/resources/FileText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* LogName = "Resources";

std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}

// Paths may come from data files: keep control characters from forging log lines.
std::string Printable(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return result;
}

bool IsSafeFolder(std::string_view folder) {
    return folder.empty() || Resources::IsSafeRelativePath(folder);
}

constexpr const char* OutsideProblem =
    ": refused: content paths are relative and stay inside the content folder";
constexpr const char* LinkProblem = ": refused: a link that leads outside the content folder";

// Resolves every symlink of path; false when that leads outside the content root. A path that
// cannot be resolved (missing, a loop) stays as it is, so reading it says why.
bool ResolveInsideRoot(const std::filesystem::path& path, std::filesystem::path& resolved) {
    std::error_code rootError, pathError;
    const std::filesystem::path root = std::filesystem::canonical(Root(), rootError);
    resolved = std::filesystem::canonical(path, pathError);
    if (rootError || pathError) {
        resolved = path;
        return true;
    }
    return std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end()).first == root.end();
}

} // namespace

void Resources::SetContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
}

const std::filesystem::path& Resources::ContentRoot() {
    return Root();
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder, std::string_view extension) {
    std::vector<TextAsset> assets;
    std::filesystem::path directory;
    if (!IsSafeFolder(folder) || !ResolveInsideRoot(Root() / folder, directory)) {
        Log::Error(LogName, Printable(folder) + (IsSafeFolder(folder) ? LinkProblem : OutsideProblem));
        return assets;
    }
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& file = it->path();
        std::error_code typeError;
        if (file.filename().string().starts_with('.') || !it->is_regular_file(typeError)) continue;
        if (!extension.empty() && file.extension() != extension) continue;
        files.push_back(file);
    }
    if (error) {
        Log::Error(LogName, directory.string() + ": cannot list the folder: " + error.message());
        return assets;
    }
    // By stem, then by whole name, so two files with one stem still come in a fixed order.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        auto aStem = a.stem().string(), bStem = b.stem().string();
        return aStem != bStem ? aStem < bStem : a.filename() < b.filename();
    });
    for (const std::filesystem::path& file : files) {
        TextAsset asset{file.stem().string(), {}};
        std::filesystem::path resolved;
        if (!ResolveInsideRoot(file, resolved)) {
            Log::Error(LogName, Printable(file.string()) + LinkProblem);
            continue;
        }
        if (int readError = ReadWholeFile(resolved, asset.Text)) {
            Log::Error(LogName, file.string() + ": cannot be read: " + ReadErrorText(readError));
            continue;
        }
        assets.push_back(std::move(asset));
    }
    return assets;
}

std::optional<std::string> Resources::LoadText(std::string_view relativePath) {
    std::string text, error;
    if (ReadText(relativePath, text, error)) return text;
    Log::Error(LogName, error);
    return std::nullopt;
}

bool Resources::ReadText(std::string_view relativePath, std::string& out, std::string& error) {
    if (!IsSafeRelativePath(relativePath)) {
        error = Printable(relativePath) + OutsideProblem;
        return false;
    }
    // The resolved path is the one read, so the file checked is the file whose bytes are used.
    std::filesystem::path resolved;
    if (!ResolveInsideRoot(Root() / relativePath, resolved)) {
        error = Printable(relativePath) + LinkProblem;
        return false;
    }
    if (int readError = ReadWholeFile(resolved, out)) {
        error = Printable(relativePath) + ": cannot be read: " + ReadErrorText(readError);
        return false;
    }
    return true;
}

bool Resources::IsSafeRelativePath(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    // A NUL would cut the path short; a backslash is a separator on other systems.
    if (relativePath.find_first_of(std::string_view("\0\\", 2)) != std::string_view::npos) return false;
    for (size_t start = 0; start <= relativePath.size();) {
        size_t end = std::min(relativePath.find('/', start), relativePath.size());
        if (relativePath.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace engine
