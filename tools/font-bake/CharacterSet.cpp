/*
 * Gathers code points into a sorted set without duplicates, with Add as the one filter that all
 * sources pass through. AddText checks a whole text before decoding it. AddStringLiterals walks
 * C++ source with a small scanner that tells comments, strings and character literals apart;
 * ScanString and ScanRawString take over at an opening quote and return the position where the
 * walk goes on.
 */
#include "tools/font-bake/CharacterSet.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Utf8.h"

namespace fontbake {
namespace {

bool IsWordChar(char c) {
    // The cast matters: isalnum is undefined for negative values, which bytes of UTF-8 text can be
    // where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::size_t SkipPast(std::string_view text, std::size_t from, std::string_view end) {
    std::size_t found = text.find(end, from);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

// A quote that starts a raw string: R, u8R, uR, UR or LR right before it, not ending a longer name.
bool OpensRawString(std::string_view source, std::size_t quote) {
    if (quote == 0 || source[quote - 1] != 'R') return false;
    std::size_t start = quote - 1;
    for (std::string_view prefix : {"u8", "u", "U", "L"})
        if (start >= prefix.size() && source.substr(start - prefix.size(), prefix.size()) == prefix) {
            start -= prefix.size();
            break;
        }
    // In FOUR" the U is taken for a prefix, but the O before it shows a longer name, so the quote
    // opens a plain string.
    return start == 0 || !IsWordChar(source[start - 1]);
}

} // namespace

void CharacterSet::Add(std::uint32_t codePoint) {
    // Line breaks and tabs fall out here, which lets callers pass whole files. 0xA0, the no-break
    // space, is kept.
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
    if (!control && codePoint != 0xFEFF && codePoint != engine::Utf8::Invalid) points.insert(codePoint);
}

void CharacterSet::AddRange(std::uint32_t first, std::uint32_t last) {
    // Both ends are included, and nothing is added when first is above last. last must be below
    // 0xFFFFFFFF, or the condition could not become false.
    for (std::uint32_t c = first; c <= last; ++c)
        Add(c);
}

void CharacterSet::AddUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();)
        Add(engine::Utf8::Next(bytes, pos));
}

bool CharacterSet::AddText(std::string_view text, std::string& error) {
    if (std::size_t bad = engine::Utf8::FirstInvalid(text); bad != std::string_view::npos) {
        const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n') + 1;
        error = "line " + std::to_string(line) + ": not valid UTF-8";
        return false;
    }
    AddUtf8(text);
    return true;
}

std::size_t CharacterSet::ScanString(std::string_view source, std::size_t pos) {
    std::size_t i = pos + 1;
    // A line break also ends the scan, so an unclosed quote does not swallow the lines after it.
    while (i < source.size() && source[i] != '"' && source[i] != '\n') {
        if (source[i] != '\\') {
            const std::size_t start = i;
            while (i < source.size() && source[i] != '"' && source[i] != '\\' && source[i] != '\n')
                ++i;
            // The run ends only at ASCII bytes, which never occur inside a multi-byte UTF-8
            // character, so no character is cut in two.
            AddUtf8(source.substr(start, i - start));
            continue;
        }
        // An escape names a control character or a byte, except \u and \U, which name a character.
        const char kind = i + 1 < source.size() ? source[i + 1] : '\0';
        const std::size_t digits = kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        if (digits && i + 2 + digits <= source.size()) {
            const std::string hex(source.substr(i + 2, digits));
            if (std::all_of(hex.begin(), hex.end(),
                            [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
                Add(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
            i += 2 + digits;
        } else {
            // Stepping over both characters keeps an escaped quote from ending the string, and
            // carries a backslash at a line's end into the next line.
            i += 2;
        }
    }
    // May lie past the end of source when the string is unclosed; the caller's loop condition
    // allows for that.
    return i + 1;
}

std::size_t CharacterSet::ScanRawString(std::string_view source, std::size_t pos) {
    const std::size_t open = source.find('(', pos + 1);
    if (open == std::string_view::npos) return source.size();
    // The delimiter is part of the ending: R"x(a)b)x" closes at )x" and yields a)b.
    const std::string close = ")" + std::string(source.substr(pos + 1, open - pos - 1)) + "\"";
    const std::size_t end = source.find(close, open + 1);
    const std::size_t stop = end == std::string_view::npos ? source.size() : end;
    AddUtf8(source.substr(open + 1, stop - open - 1));
    return end == std::string_view::npos ? source.size() : end + close.size();
}

void CharacterSet::AddStringLiterals(std::string_view source) {
    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (c == '/' && next == '/') {
            i = SkipPast(source, i, "\n");
        } else if (c == '/' && next == '*') {
            i = SkipPast(source, i + 2, "*/");
        } else if (c == '"') {
            i = OpensRawString(source, i) ? ScanRawString(source, i) : ScanString(source, i);
        } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(source[i - 1])) &&
                                  std::isxdigit(static_cast<unsigned char>(next)))) {
            // A character literal (a quote between two digits separates digits instead).
            ++i;
            // Skipping the body keeps a quote such as '"' from opening a string; a backslash takes
            // the next character with it, so '\'' ends at the right place.
            while (i < source.size() && source[i] != '\'' && source[i] != '\n')
                i += source[i] == '\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
}

} // namespace fontbake
