#pragma once
// Conversions between the UTF-8 text the game handles and the UTF-16 code units the key asset
// stores. Both directions refuse malformed input instead of guessing, so a damaged key is reported
// rather than handed to a service in a mangled form.
#include <cstddef>
#include <string>
#include <string_view>

class Utf16Text {
public:
    // False (out unspecified) for bytes that are not UTF-8: stray or missing continuation bytes,
    // overlong forms, encoded surrogates, values past U+10FFFF.
    static bool FromUtf8(std::string_view utf8, std::u16string& out);
    // False (out unspecified) when a surrogate has no partner; badUnit then holds its position.
    static bool ToUtf8(std::u16string_view units, std::string& out, std::size_t* badUnit = nullptr);
};
