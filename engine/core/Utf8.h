#pragma once
// Strict UTF-8 decoding shared by the text loaders and the glyph-atlas baker (which includes this
// header alone, without the engine library). Overlong forms, surrogates and code points past
// U+10FFFF are malformed: a table or atlas built from them would show glyphs nobody wrote.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr std::uint32_t Invalid = 0xFFFFFFFFu;

    // Decodes the code point at `pos` and moves past it; a malformed sequence returns Invalid and
    // moves one byte on, so a caller can resynchronise.
    static std::uint32_t Next(std::string_view text, std::size_t& pos) {
        const auto lead = static_cast<unsigned char>(text[pos++]);
        if (lead < 0x80) return lead;
        int extra = 0;
        std::uint32_t code = 0, minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1Fu, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0Fu, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07u, minimum = 0x10000;
        } else {
            return Invalid;
        }
        if (pos + static_cast<std::size_t>(extra) > text.size()) return Invalid;
        for (int i = 0; i < extra; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80) return Invalid;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Invalid;
        pos += static_cast<std::size_t>(extra);
        return code;
    }

    // The byte offset of the first malformed sequence, or npos when the whole text is valid.
    static std::size_t FirstInvalid(std::string_view text) {
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t start = pos;
            if (Next(text, pos) == Invalid) return start;
        }
        return std::string_view::npos;
    }
};

} // namespace engine
