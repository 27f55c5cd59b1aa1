#pragma once
// Reading a whole file and naming a system error: shared by every loader of outside data.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// What ReadWholeFile returns for a FIFO, a device or a socket: no errno says "not a plain file".
constexpr int NotARegularFile = -1;
// What ReadWholeFile returns for a file longer than MaxFileBytes.
constexpr int FileTooLarge = -2;
// Every file the game reads (designer data, saves, scripts, glyph atlases) is far smaller; a longer
// one is refused before it is read, so no file can make the game hold a gigabyte.
constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;

// Reads a regular file into out. Returns 0, the errno of the failure, EISDIR for a directory,
// NotARegularFile for anything else that is not a regular file (such a file is never read, so a
// FIFO cannot block the game and a device cannot feed it without end) or FileTooLarge.
int ReadWholeFile(const std::filesystem::path& path, std::string& out);
// The system's text for an errno value.
std::string ErrnoText(int error);
// The text for what ReadWholeFile returned: ErrnoText, "not a regular file" or "longer than 64 MiB".
std::string ReadErrorText(int error);

} // namespace engine
