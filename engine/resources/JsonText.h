#pragma once
// Writing JSON text by hand, for documents that are rewritten often enough that building a
// parsed tree first would cost more than the writing itself.
#include <string>
#include <string_view>

#include "engine/core/JsonString.h"

namespace engine {

void AppendJsonInt(std::string& out, int value);

} // namespace engine
