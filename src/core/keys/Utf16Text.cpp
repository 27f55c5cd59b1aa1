/*
 * Converts text between UTF-8 and UTF-16 strictly, one code point at a time. FromUtf8 lets
 * NextCodePoint decode and advance the index, then writes one unit or a surrogate pair. ToUtf8
 * walks the units, joins pairs and hands each code point to AppendUtf8. Both clear the output
 * first and stop at the first malformed input, so a failed call can leave the part converted so
 * far.
 */
#include "src/core/keys/Utf16Text.h"

#include <cstdint>

namespace {

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Reads one code point starting at utf8[i] and moves i past it.
bool NextCodePoint(std::string_view utf8, std::size_t& i, char32_t& out) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    int extra = 0;
    // The smallest value that needs this sequence length; a smaller result is an overlong form,
    // such as C0 80, which decodes to 0.
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, minimum = 0x80, out = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, minimum = 0x800, out = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, minimum = 0x10000, out = lead & 0x07;
    } else {
        return false;
    }
    // The lead byte needs `extra` bytes after it, so a sequence cut off by the end of the text
    // fails before anything past the end is read.
    if (utf8.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return false;
        out = (out << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return out >= minimum && out <= 0x10FFFF && !IsHighSurrogate(out) && !IsLowSurrogate(out);
}

void AppendUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

} // namespace

bool Utf16Text::FromUtf8(std::string_view utf8, std::u16string& out) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t point = 0;
        if (!NextCodePoint(utf8, i, point)) return false;
        if (point < 0x10000) {
            out.push_back(static_cast<char16_t>(point));
        } else {
            // U+1F600 leaves 0xF600 here: the top ten bits, 0x3D, give D83D and the low ten,
            // 0x200, give DE00.
            point -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        }
    }
    return true;
}

bool Utf16Text::ToUtf8(std::u16string_view units, std::string& out, std::size_t* badUnit) {
    out.clear();
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        // The bounds test comes before units[i + 1] is read, so a high surrogate at the very end
        // falls through to the error branch.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            if (badUnit) *badUnit = i;
            return false;
        } else {
            AppendUtf8(unit, out);
        }
    }
    return true;
}
