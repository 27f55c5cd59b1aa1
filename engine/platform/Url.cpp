/*
 * IsAllowed decides in a fixed order: length, then each character, then the scheme, then what that
 * scheme requires after its colon. The character pass covers the whole address first, so the
 * scheme branches deal only with plain ASCII and complete escapes. App schemes live in one shared
 * list that AllowAppSchemes replaces and IsAllowed reads on each call. EscapeComponent leaves bare
 * only characters that IsAllowed accepts, so its output passes the character check.
 */
#include "engine/platform/Url.h"

#include <utility>

namespace engine {
namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsUnreserved(char c) {
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Delimiters an address needs and a shell does not expand on its own. Left out on purpose, though
// valid in addresses: $ ' ( ) ; * ! (substitution, quoting, command separators, globs).
bool IsPlainDelimiter(char c) {
    constexpr std::string_view Delimiters = ":/?#[]@&=+,";
    return Delimiters.find(c) != std::string_view::npos;
}

// Touches ASCII letters only, so the result does not depend on the process locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// A function-local static is built on first use, so the list also works when called during another
// file's static initialization.
std::vector<std::string>& AllowedAppSchemes() {
    static std::vector<std::string> schemes;
    return schemes;
}

bool IsAllowedAppScheme(std::string_view scheme) {
    for (const std::string& allowed : AllowedAppSchemes())
        if (EqualsIgnoringCase(scheme, allowed)) return true;
    return false;
}

// Returning false lets each check set its reason and leave in one statement; a null `why` just
// drops the text.
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// Takes an unsigned char so bytes above 0x7F give valid table indexes: 0xC3 reads as "byte 0xC3".
// Control and non-ASCII bytes are shown as hex to keep the log line readable.
std::string Describe(unsigned char c) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    if (c < 0x20 || c >= 0x7F) return std::string("byte 0x") + Digits[c >> 4] + Digits[c & 15];
    if (c == ' ') return "a space";
    return std::string("'") + static_cast<char>(c) + "'";
}

} // namespace

bool Url::IsAllowed(std::string_view url, std::string* why) {
    if (url.empty()) return Fail(why, "the address is empty");
    if (url.size() > MaxLength) return Fail(why, "the address is longer than " + std::to_string(MaxLength));

    for (std::size_t i = 0; i < url.size(); ++i) {
        char c = url[i];
        if (c == '%') {
            // The length test comes first so the digits are not read past the end: in "a%4", i is
            // 1 and 1 + 2 reaches the size of 3, so the address is refused.
            if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))
                return Fail(why, "'%' must start an escape of two hex digits");
            // Skips the two digits; the loop's own increment then steps past the escape. Escapes
            // are checked but not decoded.
            i += 2;
        } else if (!IsUnreserved(c) && !IsPlainDelimiter(c)) {
            return Fail(why, Describe(static_cast<unsigned char>(c)) + " must be percent-encoded");
        }
    }

    std::size_t colon = url.find(':');
    // Only the first character of the scheme is tested here; the rest is settled by whole
    // comparison with the allowed names below.
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0]))
        return Fail(why, "the address has no scheme");
    std::string_view scheme = url.substr(0, colon);
    std::string_view rest = url.substr(colon + 1);
    bool web = EqualsIgnoringCase(scheme, "https") || EqualsIgnoringCase(scheme, "http");
    if (web || EqualsIgnoringCase(scheme, "market")) {
        if (rest.substr(0, 2) != "//")
            return Fail(why, "a " + std::string(scheme) + " address starts with '//'");
        // The search starts after the slashes, and subtracting 2 turns its position into a length:
        // in "//host/a" the slash is at 6, giving 4 characters. With no delimiter, npos - 2 is
        // still larger than the text and substr stops at the end.
        std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (host.empty()) return Fail(why, "the address has no host");
        return true;
    }
    if (EqualsIgnoringCase(scheme, "mailto")) {
        // A '?' right after the colon starts the header fields, so "mailto:?subject=x" has no
        // recipient.
        if (rest.empty() || rest[0] == '?') return Fail(why, "a mailto address names a recipient");
        return true;
    }
    if (IsAllowedAppScheme(scheme)) {
        if (rest.empty())
            return Fail(why, "the " + std::string(scheme) + " address is empty after its scheme");
        return true;
    }
    return Fail(why, "the scheme '" + std::string(scheme) + "' is not allowed");
}

// Entries are compared with the text before the colon, so they are given without it: "app", not
// "app:".
void Url::AllowAppSchemes(std::vector<std::string> schemes) {
    AllowedAppSchemes() = std::move(schemes);
}

const std::vector<std::string>& Url::AppSchemes() {
    return AllowedAppSchemes();
}

// Does no validation and keeps the case as written. The view points into `url` and must not
// outlive its text.
std::string_view Url::SchemeOf(std::string_view url) {
    std::size_t colon = url.find(':');
    return colon == std::string_view::npos ? std::string_view{} : url.substr(0, colon);
}

// Works byte by byte, so a two-byte UTF-8 character becomes two escapes: C3 A9 gives "%C3%A9".
// Pass raw text only, since '%' is encoded too and "%20" would become "%2520".
std::string Url::EscapeComponent(std::string_view text) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsUnreserved(c)) {
            out += c;
        } else {
            // Plain char may be signed; without the cast a byte above 0x7F could give a negative
            // index.
            auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += Digits[byte >> 4];
            out += Digits[byte & 15];
        }
    }
    return out;
}

} // namespace engine
