#pragma once
// Typed reads of designer JSON with messages that name the file and the field path, for example
//   levels/level01.json: modules[2].holeMask: expected an integer, got 1.5
// Only the first problem is kept: once a read has failed, later reads do nothing and return false,
// so a loader can read every field and check Ok() once at the end. Nested readers share that state.
// This header includes nlohmann/json: include it from loader .cpp files only.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
    // An optional field that is absent leaves the output as it was, so its default is whatever the
    // caller put there first. Present but of the wrong type is an error either way.
    enum class Presence { Required, Optional };
    using ElementReader = std::function<void(JsonReader& element, std::size_t index)>;
    using MemberReader = std::function<void(std::string_view key, JsonReader& member)>;
    using ObjectReader = std::function<void(JsonReader& object)>;

    // fileName leads every message; an empty one leaves it out (for a caller that adds its own).
    // The reader refers to value: keep the document alive while reading.
    JsonReader(std::string fileName, const nlohmann::json& value);

    // Deeper than any file of ours needs: a document nested further is refused before its tree is
    // built, so neither building nor printing it can exhaust the stack.
    static constexpr int MaxDepth = 64;
    // Far more values (numbers, strings, arrays, objects) than any file of ours holds: a longer
    // document is refused before its tree is built, so a huge array never costs more than its text.
    static constexpr std::size_t MaxValues = std::size_t{1} << 20;

    // On failure: nullopt and error = "file: parse error at line 3, column 7: ..." (or
    // "file: nested deeper than 64 levels", "file: holds more than 1048576 values"). What the message quotes
    // of the text is kept short.
    static std::optional<nlohmann::json> Parse(std::string_view fileName, std::string_view text,
                                               std::string& error);
    // A value as short one-line JSON for a message: at most about maxLength characters, cut with
    // "...", containers shown only a few levels deep.
    static std::string Excerpt(const nlohmann::json& value, std::size_t maxLength);

    // Fields of the object this reader stands for.
    bool Int(std::string_view key, int& out, Presence presence = Presence::Required);
    bool Float(std::string_view key, float& out, Presence presence = Presence::Required);
    bool String(std::string_view key, std::string& out, Presence presence = Presence::Required);
    bool Bool(std::string_view key, bool& out, Presence presence = Presence::Required);
    bool Object(std::string_view key, const ObjectReader& read, Presence presence = Presence::Required);
    bool Array(std::string_view key, const ElementReader& read, Presence presence = Presence::Required);

    // The value this reader stands for (an array element, a member of a map-like object).
    bool Int(int& out);
    bool Float(float& out);
    bool String(std::string& out);
    bool Bool(bool& out);
    bool Elements(const ElementReader& read);
    bool Members(const MemberReader& read);

    // Fails on the first field of this object that is not in known.
    bool RejectUnknown(std::initializer_list<std::string_view> known);
    bool Has(std::string_view key) const;

    // Records a loader's own finding in the same format. Always returns false.
    bool Fail(std::string_view problem);
    bool Fail(std::string_view key, std::string_view problem);

    bool Ok() const { return state->error.empty(); }
    const std::string& Error() const { return state->error; }
    const std::string& Path() const { return path; }
    const nlohmann::json& Value() const { return *value; }

private:
    struct State {
        std::string fileName;
        std::string error;
    };

    JsonReader(std::shared_ptr<State> state, const nlohmann::json& value, std::string path);

    // The field's value, or nullptr when the read cannot go on (failed before, not an object, absent).
    const nlohmann::json* Field(std::string_view key, Presence presence);
    bool FailAt(const std::string& fieldPath, std::string_view problem);
    std::string FieldPath(std::string_view key) const;
    std::string IndexPath(std::size_t index) const;

    static bool ReadInt(const nlohmann::json& value, int& out, std::string& problem);
    static bool ReadFloat(const nlohmann::json& value, float& out, std::string& problem);
    static bool ReadString(const nlohmann::json& value, std::string& out, std::string& problem);
    static bool ReadBool(const nlohmann::json& value, bool& out, std::string& problem);
    static std::string Describe(const nlohmann::json& value);

    std::shared_ptr<State> state;
    const nlohmann::json* value;
    std::string path;
};

} // namespace engine
