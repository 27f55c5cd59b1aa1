#pragma once
// Reading a whole file and naming a system error: shared by the loaders of outside data.
#include <filesystem>
#include <string>

namespace engine {

// Reads the file into out. Returns 0, or the errno of the failure.
int ReadWholeFile(const std::filesystem::path& path, std::string& out);
// The system's text for an errno value.
std::string ErrnoText(int error);

} // namespace engine
