#pragma once
// The text form of a preference map, shared by the backends that store text (a file, localStorage):
//   {"version":1,"entries":{
//   "coins":{"type":"int","value":3},
//   "volume":{"type":"float","value":0.1},
//   "save":{"type":"string","value":"..."}
//   }}
// Floats are written with enough digits to read back bit for bit; NaN and infinities, which JSON
// cannot hold, are written as the strings "nan", "inf" and "-inf". A string that is not valid UTF-8
// (which JSON cannot carry) is written as "hex" instead of "value".
#include "engine/prefs/PrefsBackend.h"

#include <string>
#include <string_view>

namespace engine {

class PrefsJson {
public:
    static constexpr int Version = 1;

    // Replaces out's contents; out is a parameter so a caller can reuse its buffer between flushes.
    static void Write(const PrefMap& values, std::string& out);
    // On failure out is empty and error says what is wrong and where.
    static bool Read(std::string_view text, PrefMap& out, std::string& error);

    static bool IsValidUtf8(std::string_view text);
};

} // namespace engine
