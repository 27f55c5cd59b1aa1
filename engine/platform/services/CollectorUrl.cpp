#include "engine/platform/services/CollectorUrl.h"

#include <cctype>

namespace engine {
namespace {

// Only `text` is lower-cased, so `prefix` must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Printable ASCII only: a blank or a control character would end or split the address elsewhere.
bool PlainAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    return true;
}

} // namespace

std::optional<CollectorUrl> CollectorUrl::Parse(std::string_view text, std::string& error) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(text, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(text, "http://"))
        schemeLength = 7;
    if (schemeLength == 0)
        return error = "the collector address must start with http:// or https://", std::nullopt;
    if (text.size() > MaxLength)
        return error = "the collector address is longer than 4096 characters", std::nullopt;
    if (!PlainAscii(text))
        return error = "the collector address holds a blank, a control or a non-ASCII character",
               std::nullopt;
    const std::string_view rest = text.substr(schemeLength);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == ':')
        return error = "the collector address names no host", std::nullopt;

    CollectorUrl url;
    url.address.assign(text);
    url.shown.assign(text.substr(0, schemeLength));
    for (char& c : url.shown)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    url.shown.append(authority);
    if (authorityEnd != std::string_view::npos) {
        // Starts at the character that ended the authority; when that is ? or #, the path comes
        // out empty.
        std::string_view path = rest.substr(authorityEnd);
        path = path.substr(0, path.find_first_of("?#"));
        url.shown.append(path);
    }
    return url;
}

} // namespace engine
