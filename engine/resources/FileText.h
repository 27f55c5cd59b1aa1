#pragma once
// Reading a whole file and naming a system error: shared by every loader of outside data.
#include <filesystem>
#include <string>

namespace engine {

// What ReadWholeFile returns for a FIFO, a device or a socket: no errno says "not a plain file".
constexpr int NotARegularFile = -1;

// Reads a regular file into out. Returns 0, the errno of the failure, EISDIR for a directory or
// NotARegularFile for anything else that is not a regular file: such a file is never read, so a
// FIFO cannot block the game and a device cannot feed it without end.
int ReadWholeFile(const std::filesystem::path& path, std::string& out);
// The system's text for an errno value.
std::string ErrnoText(int error);
// The text for what ReadWholeFile returned: ErrnoText, or "not a regular file".
std::string ReadErrorText(int error);

} // namespace engine
