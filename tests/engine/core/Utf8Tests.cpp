/*
 * Decodes byte strings through Utf8::Next and compares the code points and the offset of the first
 * bad byte with a table. Malformed input does not stop the decoding: each bad byte yields one
 * Invalid mark.
 */
#include <doctest/doctest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Utf8.h"

using engine::Utf8;

namespace {

std::vector<std::uint32_t> Decode(std::string_view text) {
    std::vector<std::uint32_t> out;
    // The loop has no step of its own; it relies on Next moving pos forward, also on malformed
    // bytes.
    for (std::size_t pos = 0; pos < text.size();)
        out.push_back(Utf8::Next(text, pos));
    return out;
}

} // namespace

TEST_CASE("UTF-8 decodes one to four byte forms and marks each malformed byte") {
    constexpr std::uint32_t X = Utf8::Invalid;
    struct Case {
        std::string_view text;
        std::vector<std::uint32_t> codePoints;
        // A byte offset, or npos for well-formed text: "ok" followed by a cut-short sequence gives
        // 2.
        std::size_t firstInvalid;
    };
    const Case cases[] = {
        {"A\xC3\xA9", {'A', 0xE9}, std::string_view::npos},
        {"\xE3\x83\x97\xEC\xBD\x94", {0x30D7, 0xCF54}, std::string_view::npos},
        {"\xF0\x9F\x99\x82", {0x1F642}, std::string_view::npos},
        {"\xF4\x8F\xBF\xBF", {0x10FFFF}, std::string_view::npos},
        // Malformed: a lone continuation, an overlong NUL, a surrogate, past U+10FFFF, cut short.
        {"a\x80", {'a', X}, 1},
        {"\xC0\x80", {X, X}, 0},
        {"\xED\xA0\x80", {X, X, X}, 0},
        {"\xF4\x90\x80\x80", {X, X, X, X}, 0},
        {"ok\xE3\x83", {'o', 'k', X, X}, 2},
        {"\xFF", {X}, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(Decode(c.text) == c.codePoints);
        CHECK(Utf8::FirstInvalid(c.text) == c.firstInvalid);
    }
}
