#pragma once
// Floating-point numbers to and from text as std::to_chars and std::from_chars give them: no
// locale, no leading space or '+', and by default the shortest text that reads back bit for bit.
// The browser toolchain's libc++ lacks their floating-point overloads; there the C library gives
// the same values (the shortest precision that reads back), so callers need not know which.
#include <charconv>

namespace engine {

class FloatChars {
public:
    // Room enough for any float or double in any form these write.
    static constexpr int BufferSize = 32;

    // The shortest form; [first, last) must hold BufferSize characters. Returns the end.
    static char* Write(char* first, char* last, float value);
    static char* Write(char* first, char* last, double value);
    // General format with `precision` significant digits (1 to 17).
    static char* Write(char* first, char* last, double value, int precision);
    // Fixed format with `decimals` digits after the point ("0.25" for 0.25 with 2).
    static char* WriteFixed(char* first, char* last, double value, int decimals);

    // Reads the longest number at `first` in general format, as std::from_chars does.
    static std::from_chars_result Read(const char* first, const char* last, float& value);
    static std::from_chars_result Read(const char* first, const char* last, double& value);
};

} // namespace engine
