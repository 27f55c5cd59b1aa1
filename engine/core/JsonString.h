#pragma once
// Quoting text as a JSON string, for every layer that writes JSON lines by hand (the resources'
// documents, the analytics records of the platform's services).
#include <string>
#include <string_view>

namespace engine {

// Appends text as a quoted JSON string. The text must be valid UTF-8; control characters,
// quotes and backslashes are escaped.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace engine
