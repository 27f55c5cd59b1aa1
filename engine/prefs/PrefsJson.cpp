/*
 * Turns a preference map into JSON text and back. Write emits the version and then one entry per
 * key, tagging each value with its type so that Read can rebuild the same kind of value. Read
 * parses the text, checks the version and hands each member of entries to ReadEntry, which reports
 * trouble through the JsonReader it is given; root.Ok() decides at the end whether the map is
 * kept. IsValidUtf8 picks between the plain and the hex form of a string.
 */
#include "engine/prefs/PrefsJson.h"

#include "engine/core/BitCast.h"
#include "engine/core/FloatChars.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// The reader parses a double and narrows it to float. The shortest text is tried first (it is
// what a person editing the file expects to see) and kept only if it survives that exact path.
void AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "\"nan\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    char buffer[48];
    char* end = FloatChars::Write(buffer, buffer + sizeof buffer, value);
    double back = 0;
    FloatChars::Read(buffer, end, back);
    // Compared as bits because == would call -0 and 0 equal. Nine significant decimal digits are
    // enough to tell any two floats apart, which makes the second attempt the fallback for a text
    // that came back different.
    if (BitCast<std::uint32_t>(static_cast<float>(back)) != BitCast<std::uint32_t>(value))
        end = FloatChars::Write(buffer, buffer + sizeof buffer, value, 9);
    out.append(buffer, end);
    // "3" or "-0" would read back as an integer and lose the sign of zero.
    if (std::string_view(buffer, end - buffer).find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendHex(std::string& out, std::string_view bytes) {
    out += '"';
    for (char byte : bytes) {
        // A plain char may be negative, and shifting it would give a negative index into
        // HexDigits. Byte 0xC3 becomes "c3".
        const auto c = static_cast<unsigned char>(byte);
        out += HexDigits[c >> 4];
        out += HexDigits[c & 0xF];
    }
    out += '"';
}

void AppendEntry(std::string& out, const std::string& key, const PrefValue& value) {
    // The key has no hex form, so it must be valid UTF-8 already; PreferenceStore::Slot refuses
    // others.
    AppendJsonString(out, key);
    if (const int* number = std::get_if<int>(&value)) {
        out += R"(:{"type":"int","value":)";
        AppendJsonInt(out, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        out += R"(:{"type":"float","value":)";
        AppendFloat(out, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        if (PrefsJson::IsValidUtf8(text)) {
            out += R"(:{"type":"string","value":)";
            AppendJsonString(out, text);
        } else {
            out += R"(:{"type":"string","hex":)";
            AppendHex(out, text);
        }
    }
    out += '}';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool DecodeHex(std::string_view hex, std::string& out) {
    // Two digits make one byte, so an odd count cannot be decoded. "4a" gives 4 * 16 + 10 = 74. On
    // a bad digit out is left partly filled, so callers must not use it after false.
    if (hex.size() % 2 != 0) return false;
    out.resize(hex.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        int high = HexValue(hex[2 * i]);
        int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        out[i] = static_cast<char>(high * 16 + low);
    }
    return true;
}

bool ReadFloat(JsonReader& entry, float& out) {
    const nlohmann::json& value = entry.Value();
    auto field = value.find("value");
    // Only a string is handled here; a number, a missing field or another type goes on to
    // entry.Float.
    if (field != value.end() && field->is_string()) {
        const std::string& name = field->get_ref<const std::string&>();
        if (name == "nan")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (name == "inf")
            out = std::numeric_limits<float>::infinity();
        else if (name == "-inf")
            out = -std::numeric_limits<float>::infinity();
        else
            return entry.Fail("value",
                              "expected a number, \"nan\", \"inf\" or \"-inf\", got \"" + name + "\"");
        return true;
    }
    return entry.Float("value", out);
}

void ReadEntry(std::string_view key, JsonReader& entry, PrefMap& out) {
    std::string type;
    if (!entry.String("type", type)) return;
    if (type == "int") {
        int value = 0;
        if (entry.Int("value", value)) out.emplace(key, value);
    } else if (type == "float") {
        float value = 0;
        if (ReadFloat(entry, value)) out.emplace(key, value);
    } else if (type == "string") {
        std::string value;
        // With both fields present, hex wins and value is not read.
        if (entry.Has("hex")) {
            std::string hex;
            if (entry.String("hex", hex) && !DecodeHex(hex, value))
                entry.Fail("hex", "expected pairs of hexadecimal digits");
        } else {
            entry.String("value", value);
        }
        // Checked after both branches, since a failed decode leaves value partly filled.
        if (entry.Ok()) out.emplace(key, std::move(value));
    } else {
        entry.Fail("type", "expected \"int\", \"float\" or \"string\", got \"" + type + "\"");
    }
}

} // namespace

void PrefsJson::Write(const PrefMap& values, std::string& out) {
    out.clear();
    out += "{\"version\":";
    AppendJsonInt(out, Version);
    out += ",\"entries\":{";
    bool first = true;
    for (const auto& [key, value] : values) {
        out += first ? "\n" : ",\n";
        first = false;
        AppendEntry(out, key, value);
    }
    // An empty map skips the loop, so the opening and closing braces of entries end up on two
    // adjacent lines.
    out += "\n}}\n";
}

bool PrefsJson::Read(std::string_view text, PrefMap& out, std::string& error) {
    out.clear();
    std::optional<nlohmann::json> document = JsonReader::Parse("", text, error);
    if (!document) return false;
    JsonReader root("", *document);
    int version = 0;
    if (root.Int("version", version) && version != Version)
        root.Fail("version", "expected " + std::to_string(Version) + ", got " + std::to_string(version));
    root.Object("entries", [&](JsonReader& entries) {
        entries.Members([&](std::string_view key, JsonReader& entry) { ReadEntry(key, entry, out); });
    });
    if (root.Ok()) return true;
    error = root.Error();
    // Entries read before the failure are already in out, so it is emptied to avoid loading half
    // the preferences.
    out.clear();
    return false;
}

// RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF; the same bytes the JSON
// parser accepts, so whatever is written as "value" reads back.
bool PrefsJson::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t extra = 0;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the first continuation byte
        // Four leads narrow the range: 0xE0 and 0xF0 raise low to refuse overlong forms, 0xED
        // lowers high to refuse surrogates, and 0xF4 lowers it to stop at U+10FFFF. Leads 0x80 to
        // 0xC1 and above 0xF4 match no branch and are refused.
        if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if (lead == 0xE0)
            extra = 2, low = 0xA0;
        else if (lead == 0xED)
            extra = 2, high = 0x9F;
        else if (lead >= 0xE1 && lead <= 0xEF)
            extra = 2;
        else if (lead == 0xF0)
            extra = 3, low = 0x90;
        else if (lead == 0xF4)
            extra = 3, high = 0x8F;
        else if (lead >= 0xF1 && lead <= 0xF3)
            extra = 3;
        else
            return false;
        // The bytes left include the lead, so they must outnumber extra: lead 0xE2 needs two more,
        // and with 2 bytes left, 2 <= 2 refuses the text before the loop reads past its end.
        if (text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
        }
        i += extra + 1;
    }
    return true;
}

} // namespace engine
