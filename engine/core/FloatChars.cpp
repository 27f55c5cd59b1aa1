/*
 * Turns floats and doubles into text and back, through the standard library where it has the
 * floating-point overloads, otherwise through snprintf and strtod. In the fallback, writing tries
 * rising precisions until the text reads back as the same value, and reading first turns away what
 * strtod would accept but from_chars would not. The writers return only the end pointer, so enough
 * room is the caller's to guarantee.
 */
#include "engine/core/FloatChars.h"

#include <version>

#if __cpp_lib_to_chars >= 201611L
#define STILT_STD_FLOAT_CHARS 1
#else
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif

namespace engine {

#if STILT_STD_FLOAT_CHARS

char* FloatChars::Write(char* first, char* last, float value) {
    return std::to_chars(first, last, value).ptr;
}

char* FloatChars::Write(char* first, char* last, double value) {
    return std::to_chars(first, last, value).ptr;
}

char* FloatChars::Write(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision).ptr;
}

char* FloatChars::WriteFixed(char* first, char* last, double value, int decimals) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals).ptr;
}

std::from_chars_result FloatChars::Read(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatChars::Read(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

namespace {

// The browser's C library has no locales: its "%g" and "%f" always write a point.
char* Print(char* first, char* last, double value, int precision, const char* format = "%.*g") {
    int length = std::snprintf(first, static_cast<std::size_t>(last - first), format, precision, value);
    // snprintf returns the length it wanted, or a negative number on an error. The clamp keeps the
    // end inside the buffer: with 32 bytes, a wanted length of 40 gives first + 31, where the
    // terminator sits.
    return first + std::clamp(length, 0, static_cast<int>(last - first) - 1);
}

// 0.1f is done at precision 1, since "0.1" reads back as the same float. The last precision needs
// no check: 9 digits identify any float and 17 any double. A NaN equals nothing, so it also ends
// there.
template <class T> char* Shortest(char* first, char* last, T value, int maxPrecision) {
    for (int precision = 1; precision < maxPrecision; ++precision) {
        char* end = Print(first, last, value, precision);
        *end = '\0';
        if (static_cast<T>(std::strtod(first, nullptr)) == value) return end;
    }
    return Print(first, last, value, maxPrecision);
}

// strtod takes more than from_chars does: leading space and '+' it refuses, and of "0x1p3" it
// reads only the "0".
template <class T> std::from_chars_result ReadNumber(const char* first, const char* last, T& value) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, std::errc::invalid_argument};
    const char* digits = *first == '-' ? first + 1 : first;
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // "-0x1p3" gives negative zero and stops at the 'x'.
        value = digits == first ? T(0) : -T(0);
        return {digits + 1, std::errc()};
    }
    // strtod needs a terminator, which the caller's range need not have, so it reads a copy of at
    // most 127 characters.
    char text[128];
    std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(last - first), sizeof text - 1);
    std::memcpy(text, first, length);
    text[length] = '\0';
    char* end = nullptr;
    errno = 0;
    double read = std::strtod(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text);
    auto converted = static_cast<T>(read);
    // "1e39" fits a double but becomes infinite as a float, so it is out of range; "inf" is
    // infinite before the conversion and passes. On an error `value` stays untouched.
    if (errno == ERANGE || (std::isinf(converted) && !std::isinf(read)))
        return {stop, std::errc::result_out_of_range};
    value = converted;
    return {stop, std::errc()};
}

} // namespace

char* FloatChars::Write(char* first, char* last, float value) {
    return Shortest(first, last, value, 9);
}

char* FloatChars::Write(char* first, char* last, double value) {
    return Shortest(first, last, value, 17);
}

char* FloatChars::Write(char* first, char* last, double value, int precision) {
    return Print(first, last, value, precision);
}

char* FloatChars::WriteFixed(char* first, char* last, double value, int decimals) {
    return Print(first, last, value, decimals, "%.*f");
}

std::from_chars_result FloatChars::Read(const char* first, const char* last, float& value) {
    return ReadNumber(first, last, value);
}

std::from_chars_result FloatChars::Read(const char* first, const char* last, double& value) {
    return ReadNumber(first, last, value);
}

#endif

} // namespace engine
