/*
 * Turns JSON text into a tree and reads typed values out of it, reporting the first problem with
 * its place in the document. Parse checks size limits, then builds the tree; a reader then points
 * at one value and knows the path to it. Readers for nested values share one State, so a failure
 * deep inside a callback also stops the readers above it. The public read methods come down to
 * Field for lookup, a ReadX function for checking and converting, and FailAt for recording.
 * Readers hold a pointer to their value, so the document must outlive them.
 */
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Counted in bytes, not characters.
constexpr std::size_t LongestQuotedText = 40;
// Containers below this many levels are shown as "[...]" or "{...}" in a message.
constexpr int ShownLevels = 4;
// Bytes that are not UTF-8 are replaced in messages; the default handler would throw.
constexpr auto Replace = nlohmann::json::error_handler_t::replace;

// 3000000000 gives "expected an integer from -2147483648 to 2147483647, got 3000000000".
std::string IntRangeProblem(const nlohmann::json& value) {
    return "expected an integer from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
           std::to_string(std::numeric_limits<int>::max()) + ", got " + value.dump();
}

// The longest prefix of text of at most length bytes that does not split a UTF-8 character.
std::size_t CharacterBoundary(std::string_view text, std::size_t length) {
    if (length >= text.size()) return text.size();
    // UTF-8 continuation bytes have the form 10xxxxxx. For "aé" (61 C3 A9) and length 2, text[2]
    // is a continuation, so the cut moves back to 1 and keeps "a".
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

std::string QuotedPrefix(const std::string& text, std::size_t length) {
    std::string quoted =
        nlohmann::json(text.substr(0, CharacterBoundary(text, length))).dump(-1, ' ', false, Replace);
    // The last character of the dump is the closing quote; the dots go inside it, as in "abc...".
    quoted.insert(quoted.size() - 1, "...");
    return quoted;
}

// Writes value until out holds more than budget characters; the caller cuts what is over.
void AppendExcerpt(std::string& out, const nlohmann::json& value, std::size_t budget, int level) {
    // Cut before dumping, so a huge string is not escaped in full just to be thrown away.
    if (value.is_string() && value.get_ref<const std::string&>().size() > budget) {
        out += QuotedPrefix(value.get_ref<const std::string&>(), budget);
        return;
    }
    if (!value.is_structured()) {
        out += value.dump(-1, ' ', false, Replace);
        return;
    }
    const bool isArray = value.is_array();
    if (level >= ShownLevels && !value.empty()) {
        out += isArray ? "[...]" : "{...}";
        return;
    }
    out += isArray ? '[' : '{';
    for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
        if (it != value.begin()) out += ',';
        if (!isArray) out += nlohmann::json(it.key()).dump(-1, ' ', false, Replace) + ":";
        // Passes the budget on unchanged, because it is compared with the whole of `out` and not
        // with this value's part.
        AppendExcerpt(out, *it, budget, level + 1);
    }
    out += isArray ? ']' : '}';
}

// The library quotes the token it stopped at, which may be a whole long string of the file.
std::string ShortenQuotedInput(std::string message) {
    constexpr std::string_view Marker = "last read: '";
    std::size_t start = message.find(Marker);
    if (start == std::string::npos) return message;
    start += Marker.size();
    std::size_t end = message.find("'; expected ", start);
    // If the message does not go on to say what was expected, the last quote mark is taken as the
    // end of the token.
    if (end == std::string::npos) end = message.rfind('\'');
    if (end == std::string::npos || end < start || end - start <= LongestQuotedText) return message;
    const std::size_t keep = CharacterBoundary(std::string_view(message).substr(start), LongestQuotedText);
    // Only the tail of the token goes; the closing quote and the text after it stay. A 100-byte
    // ASCII token keeps its first 40 bytes.
    return message.replace(start + keep, end - start - keep, "...");
}

// Walks a document's events without building it, stopping at the first container nested deeper
// than MaxDepth or the first value beyond MaxValues. Text that is not JSON stops it too, and is left
// for the real parse to describe.
struct SizeCheck {
    int depth = 0;
    std::size_t values = 0;
    bool tooDeep = false;
    bool tooManyValues = false;

    bool Value() {
        // Exactly MaxValues values pass; the next one stops the walk.
        tooManyValues = ++values > JsonReader::MaxValues;
        return !tooManyValues;
    }
    bool Open() {
        // Compares the depth before this container is counted, so MaxDepth open containers are
        // allowed and one more is not. A container also counts as a value, but not when it is
        // already too deep, so at most one flag is set.
        tooDeep = depth++ >= JsonReader::MaxDepth;
        return !tooDeep && Value();
    }
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(nlohmann::json::number_integer_t) { return Value(); }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return Value(); }
    bool number_float(nlohmann::json::number_float_t, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(nlohmann::json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(); }
    // Keys are not counted, only the values under them.
    bool key(std::string&) { return true; }
    bool end_object() { return --depth, true; }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return --depth, true; }
    // Leaves both flags false, which lets Parse go on to the parser that words the error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

SizeCheck CheckSize(std::string_view text) {
    SizeCheck check;
    // The result is ignored: false can mean a limit or bad JSON, and the flags tell which.
    nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &check);
    return check;
}

} // namespace

// Starts at the root with an empty path and a State of its own.
JsonReader::JsonReader(std::string fileName, const nlohmann::json& value)
    : state(std::make_shared<State>(State{std::move(fileName), {}})), value(&value) {}

// Makes a reader for a nested value, which reports into its parent's State.
JsonReader::JsonReader(std::shared_ptr<State> state, const nlohmann::json& value, std::string path)
    : state(std::move(state)), value(&value), path(std::move(path)) {}

std::optional<nlohmann::json> JsonReader::Parse(std::string_view fileName, std::string_view text,
                                                std::string& error) {
    // Limits first, on a pass that builds nothing; only then the tree, without a callback: the
    // library's callback parser searches an array for discarded values after every object in it,
    // which over a large array takes minutes.
    const SizeCheck size = CheckSize(text);
    std::string problem;
    std::optional<nlohmann::json> document;
    if (!size.tooDeep && !size.tooManyValues) {
        try {
            document = nlohmann::json::parse(text.data(), text.data() + text.size());
        } catch (const nlohmann::json::exception& e) {
            // Drop the library's "[json.exception.parse_error.101] " tag: the rest says where and what.
            problem = e.what();
            if (auto tagEnd = problem.find("] ");
                problem.starts_with("[json.exception") && tagEnd != problem.npos)
                problem.erase(0, tagEnd + 2);
        }
    }
    // At most one of the two flags is set, so neither message overwrites the other.
    if (size.tooDeep) problem = "nested deeper than " + std::to_string(JsonReader::MaxDepth) + " levels";
    if (size.tooManyValues) problem = "holds more than " + std::to_string(JsonReader::MaxValues) + " values";
    // Success returns here and leaves `error` as the caller passed it.
    if (problem.empty()) return document;
    error.clear();
    if (!fileName.empty()) error.append(fileName).append(": ");
    error.append(ShortenQuotedInput(std::move(problem)));
    return std::nullopt;
}

// The dots come on top of maxLength, so the result may be three bytes longer. [1,2,3] with a limit
// of 4 is written out as "[1,2,3]" and cut to "[1,2...".
std::string JsonReader::Excerpt(const nlohmann::json& value, std::size_t maxLength) {
    std::string text;
    AppendExcerpt(text, value, maxLength, 0);
    if (text.size() <= maxLength) return text;
    text.resize(CharacterBoundary(text, maxLength));
    return text + "...";
}

// A null field means either an optional field that is absent, where Ok() is true and `out` keeps
// the caller's default, or a failure that Field saw, where Ok() is false. A value of the wrong
// type leaves `out` unchanged as well. FailAt returns false, so the last line is true only for a
// value that was read. Float, String and Bool with a key work the same way.
bool JsonReader::Int(std::string_view key, int& out, Presence presence) {
    const nlohmann::json* field = Field(key, presence);
    std::string problem;
    if (!field) return Ok();
    return ReadInt(*field, out, problem) || FailAt(FieldPath(key), problem);
}

bool JsonReader::Float(std::string_view key, float& out, Presence presence) {
    const nlohmann::json* field = Field(key, presence);
    std::string problem;
    if (!field) return Ok();
    return ReadFloat(*field, out, problem) || FailAt(FieldPath(key), problem);
}

bool JsonReader::String(std::string_view key, std::string& out, Presence presence) {
    const nlohmann::json* field = Field(key, presence);
    std::string problem;
    if (!field) return Ok();
    return ReadString(*field, out, problem) || FailAt(FieldPath(key), problem);
}

bool JsonReader::Bool(std::string_view key, bool& out, Presence presence) {
    const nlohmann::json* field = Field(key, presence);
    std::string problem;
    if (!field) return Ok();
    return ReadBool(*field, out, problem) || FailAt(FieldPath(key), problem);
}

bool JsonReader::Object(std::string_view key, const ObjectReader& read, Presence presence) {
    const nlohmann::json* field = Field(key, presence);
    if (!field) return Ok();
    JsonReader object(state, *field, FieldPath(key));
    if (!field->is_object()) return object.Fail("expected an object, got " + Describe(*field));
    read(object);
    // The callback returns nothing to check; its failures show up in the shared State.
    return Ok();
}

bool JsonReader::Array(std::string_view key, const ElementReader& read, Presence presence) {
    const nlohmann::json* field = Field(key, presence);
    if (!field) return Ok();
    JsonReader array(state, *field, FieldPath(key));
    // Elements checks that the field is an array, and its error carries the field's path.
    return array.Elements(read);
}

bool JsonReader::Int(int& out) {
    std::string problem;
    // Ok() is tested first, so nothing is written to `out` after an earlier failure.
    return Ok() && (ReadInt(*value, out, problem) || Fail(problem));
}

bool JsonReader::Float(float& out) {
    std::string problem;
    return Ok() && (ReadFloat(*value, out, problem) || Fail(problem));
}

bool JsonReader::String(std::string& out) {
    std::string problem;
    return Ok() && (ReadString(*value, out, problem) || Fail(problem));
}

bool JsonReader::Bool(bool& out) {
    std::string problem;
    return Ok() && (ReadBool(*value, out, problem) || Fail(problem));
}

// Stops at the first element that fails, so the callback may have run for only part of the array.
// An empty array succeeds without calling it.
bool JsonReader::Elements(const ElementReader& read) {
    if (!Ok()) return false;
    if (!value->is_array()) return Fail("expected an array, got " + Describe(*value));
    for (std::size_t i = 0; i < value->size() && Ok(); ++i) {
        // Lives for one turn of the loop; the callback must not keep a reference to it.
        JsonReader element(state, (*value)[i], IndexPath(i));
        read(element, i);
    }
    return Ok();
}

bool JsonReader::Members(const MemberReader& read) {
    if (!Ok()) return false;
    if (!value->is_object()) return Fail("expected an object, got " + Describe(*value));
    // nlohmann::json keeps object members sorted by key, so the callback sees them in that order
    // and not in the file's.
    for (auto it = value->begin(); it != value->end() && Ok(); ++it) {
        JsonReader member(state, it.value(), FieldPath(it.key()));
        read(it.key(), member);
    }
    return Ok();
}

// Reports one unknown member, the first in key order. It does not ask for the known ones to be
// present; that is the work of Presence::Required.
bool JsonReader::RejectUnknown(std::initializer_list<std::string_view> known) {
    if (!Ok()) return false;
    if (!value->is_object()) return Fail("expected an object, got " + Describe(*value));
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            return FailAt(FieldPath(it.key()), "unknown field");
    }
    return true;
}

// Records no failure, even when the value is not an object. A member set to null counts as
// present.
bool JsonReader::Has(std::string_view key) const {
    return value->is_object() && value->contains(key);
}

bool JsonReader::Fail(std::string_view problem) {
    return FailAt(path, problem);
}

bool JsonReader::Fail(std::string_view key, std::string_view problem) {
    return FailAt(FieldPath(key), problem);
}

// Returns null both for a failure and for an absent optional field, so callers must ask Ok() to
// tell them apart.
const nlohmann::json* JsonReader::Field(std::string_view key, Presence presence) {
    if (!Ok()) return nullptr;
    if (!value->is_object()) {
        Fail("expected an object, got " + Describe(*value));
        return nullptr;
    }
    auto it = value->find(key);
    // Points into the document. A null value is found like any other, and it is the typed read
    // that rejects it.
    if (it != value->end()) return &*it;
    if (presence == Presence::Required) FailAt(FieldPath(key), "missing field");
    return nullptr;
}

// Returns false in every case, so callers can return its result directly. Only the first problem
// is kept, since later ones often follow from it. A full message reads "design.json:
// units[2].cost: missing field"; an empty file name or path is left out together with its colon.
bool JsonReader::FailAt(const std::string& fieldPath, std::string_view problem) {
    if (!Ok()) return false;
    std::string& error = state->error;
    if (!state->fileName.empty()) error.append(state->fileName).append(": ");
    if (!fieldPath.empty()) error.append(fieldPath).append(": ");
    error.append(problem);
    return false;
}

std::string JsonReader::FieldPath(std::string_view key) const {
    // At the root the key stands alone: "speed", not ".speed".
    if (path.empty()) return std::string(key);
    std::string result;
    result.reserve(path.size() + 1 + key.size());
    return result.append(path).append(".").append(key);
}

std::string JsonReader::IndexPath(std::size_t index) const {
    // Gives "items[3]" under a field, or "[3]" when the document itself is an array.
    return path + "[" + std::to_string(index) + "]";
}

bool JsonReader::ReadInt(const nlohmann::json& value, int& out, std::string& problem) {
    constexpr auto Min = std::numeric_limits<int>::min();
    constexpr auto Max = std::numeric_limits<int>::max();
    // Unsigned has to be tested first, because is_number_integer is true for it too. Read as a
    // signed 64-bit number, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        // The comma stores the message and makes the return value false; the reads below use the
        // same form.
        if (number > static_cast<std::uint64_t>(Max)) return problem = IntRangeProblem(value), false;
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < Min || number > Max) return problem = IntRangeProblem(value), false;
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_float()) {
        // 2.0 is a whole number even though it was written with a point; 1.5 is not.
        double number = value.get<double>();
        if (number != std::floor(number))
            return problem = "expected an integer, got " + Describe(value), false;
        // Checked before the cast, because converting a double outside int's range is undefined.
        // 1e10 is whole and stops here.
        if (number < Min || number > Max) return problem = IntRangeProblem(value), false;
        out = static_cast<int>(number);
        return true;
    }
    problem = "expected an integer, got " + Describe(value);
    return false;
}

bool JsonReader::ReadFloat(const nlohmann::json& value, float& out, std::string& problem) {
    if (!value.is_number()) return problem = "expected a number, got " + Describe(value), false;
    // Halfway between the largest float and the next power of two: anything below rounds to a
    // finite float (the text "3.4028235e+38" is slightly above FLT_MAX itself).
    constexpr double FloatLimit = 0x1.ffffffp127;
    double number = value.get<double>();
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused along
    // with infinity.
    if (!(std::fabs(number) < FloatLimit))
        return problem = "expected a number within the float range, got " + Describe(value), false;
    // Numbers too small for a float are accepted and round to zero, as 1e-50 does.
    out = static_cast<float>(number);
    return true;
}

bool JsonReader::ReadString(const nlohmann::json& value, std::string& out, std::string& problem) {
    if (!value.is_string()) return problem = "expected a string, got " + Describe(value), false;
    out = value.get_ref<const std::string&>();
    return true;
}

bool JsonReader::ReadBool(const nlohmann::json& value, bool& out, std::string& problem) {
    // Strict on purpose of type: 0, 1 and "true" are refused.
    if (!value.is_boolean()) return problem = "expected true or false, got " + Describe(value), false;
    out = value.get<bool>();
    return true;
}

std::string JsonReader::Describe(const nlohmann::json& value) {
    // Containers are only named, since writing one out could put a large part of the file into the
    // message.
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    // Numbers, true, false and null hold no text, so the plain dump cannot meet invalid UTF-8.
    if (!value.is_string()) return value.dump();
    // A document built in code may hold bytes that are not UTF-8; a message must not throw.
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() <= LongestQuotedText) return value.dump(-1, ' ', false, Replace);
    // Cut on a character boundary, so the shortened text is still readable.
    return QuotedPrefix(text, LongestQuotedText);
}

} // namespace engine
