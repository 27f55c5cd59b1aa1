/*
 * Appends an int's decimal digits to JSON text by way of a stack buffer.
 */
#include "engine/resources/JsonText.h"

#include <charconv>

namespace engine {

void AppendJsonInt(std::string& out, int value) {
    // Sixteen characters exceed the 11 of -2147483648, so to_chars has room.
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

} // namespace engine
