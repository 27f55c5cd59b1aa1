/*
 * Scans the format once from left to right, copying the text between holes and appending the
 * digits at each hole.
 */
#include "src/ui/panels/NumberFormat.h"

#include <charconv>

void NumberFormat::Write(std::string_view format, int value, std::string& out) {
    // The longest int, -2147483648, needs 11 characters, so the conversion always fits.
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    // The format must not point into this string, which is emptied before the format is read.
    out.clear();
    for (std::size_t at = 0;;) {
        std::size_t hole = format.find("{0}", at);
        out.append(format.substr(at, hole == std::string_view::npos ? std::string_view::npos : hole - at));
        if (hole == std::string_view::npos) return;
        out.append(number);
        at = hole + 3;
    }
}
