// key-scramble OUTPUT: writes the key asset (content/KeyManagement/KeyManager.json) from plain
// keys read on standard input, one "name=value" a line, where name is one of the asset's entries:
//
//   mediationSdkKey.key=...
//   mediationInterstitialKey.androidKey=...
//   # comments and blank lines are skipped
//
// Entries not given are written empty (that service is not configured). Keys are read only from
// standard input, never from the command line, where other users and the shell history could see
// them, and are never printed: messages name lines and entries, not values. The asset replaces
// OUTPUT in one step (temporary file, flush, rename), so a failed run leaves the old asset whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "src/core/keys/KeyAssetFile.h"
#include "src/core/keys/KeyManager.h"

namespace {

namespace fs = std::filesystem;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string KnownNames() {
    std::string list;
    for (const KeyAssetFile::Entry& entry : KeyAssetFile::Entries())
        list.append(list.empty() ? "" : ", ").append(entry.Name());
    return list;
}

bool Fail(const std::string& message) {
    std::cerr << "key-scramble: " << message << "\n";
    return false;
}

// Reads every line of input into keys; set collects the names given.
bool ReadKeys(std::istream& input, KeyManager& keys, std::set<std::string>& set) {
    std::string line;
    for (int number = 1; std::getline(input, line); ++number) {
        const std::string where = "standard input, line " + std::to_string(number) + ": ";
        std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) return Fail(where + "expected name=value");
        const std::string name(Trim(text.substr(0, equals)));
        const KeyAssetFile::Entry* entry = KeyAssetFile::Find(name);
        // The name is not echoed either: a line pasted the wrong way round would show its key.
        if (!entry) return Fail(where + "unknown entry name (known: " + KnownNames() + ")");
        if (!set.insert(name).second) return Fail(where + name + " is given twice");
        if (!entry->in(keys).SetValue(Trim(text.substr(equals + 1))))
            return Fail(where + "the value of " + name + " is not UTF-8 text");
    }
    if (input.bad()) return Fail("standard input could not be read");
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

bool Replace(const fs::path& output, const std::string& text) {
    std::string temporary = (output.parent_path() / ("." + output.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return Fail(output.string() + ": cannot write next to it: " + std::strerror(errno));
    const bool written = WriteAll(fd, text) && ::fchmod(fd, 0644) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), output.c_str()) != 0) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return Fail(output.string() + ": cannot be written: " + std::strerror(error));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string_view(argv[1]).empty() || argv[1][0] == '-') {
        std::cerr << "usage: key-scramble OUTPUT < keys\n"
                     "  reads name=value lines on standard input; names: "
                  << KnownNames() << "\n";
        return 2;
    }
    KeyManager keys;
    std::set<std::string> set;
    if (!ReadKeys(std::cin, keys, set)) return 1;
    const fs::path output =
        fs::path(argv[1]).parent_path().empty() ? fs::path(".") / argv[1] : fs::path(argv[1]);
    if (!Replace(output, KeyAssetFile::Write(keys))) return 1;
    std::string unset;
    for (const KeyAssetFile::Entry& entry : KeyAssetFile::Entries())
        if (!set.count(entry.Name())) unset.append(unset.empty() ? "" : ", ").append(entry.Name());
    std::cerr << "key-scramble: wrote " << output.string() << ": " << set.size() << " keys set"
              << (unset.empty() ? "" : "; not configured: " + unset) << "\n";
    return 0;
}
