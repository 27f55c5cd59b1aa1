#pragma once
// Writing JSON text by hand, for documents that are rewritten often enough that building a
// parsed tree first would cost more than the writing itself.
#include <string>
#include <string_view>

namespace engine {

// Appends text as a quoted JSON string. The text must be valid UTF-8; control characters,
// quotes and backslashes are escaped.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonInt(std::string& out, int value);

} // namespace engine
