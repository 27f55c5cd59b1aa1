#pragma once
// The characters an atlas must hold: those of the translation tables, those of the string
// literals of the game's code, and the ranges the code composes at run time (digits, names).
// Control characters and the byte-order mark are never baked.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace fontbake {

class CharacterSet {
public:
    void AddRange(std::uint32_t first, std::uint32_t last);
    // Every character of a UTF-8 text; false, with the line of the first bad byte in `error`,
    // when it is not valid UTF-8 (nothing of it is added then).
    bool AddText(std::string_view text, std::string& error);
    // The characters inside the string literals of C++ source (plain, prefixed and raw);
    // comments and character literals are skipped.
    void AddStringLiterals(std::string_view source);

    const std::set<std::uint32_t>& codePoints() const { return points; }

private:
    void Add(std::uint32_t codePoint);
    void AddUtf8(std::string_view bytes);
    // From the opening quote at `pos`; returns the position past the closing one.
    std::size_t ScanString(std::string_view source, std::size_t pos);
    std::size_t ScanRawString(std::string_view source, std::size_t pos);

    std::set<std::uint32_t> points;
};

} // namespace fontbake
