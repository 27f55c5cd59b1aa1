/*
 * Checks JsonReader, which parses text into a document within fixed limits and then reads typed
 * fields, reporting one error that names the file and the field. ReadLevel stands in for a real
 * loader: it parses, rejects unknown names, reads nested arrays and objects through callbacks and
 * returns the reader's error. The first failure wins and later reads do nothing, so a loader can
 * read straight through and check once at the end. Further tests cover the limits on depth and
 * value count, and how much of a bad document a message may quote.
 */
#include "engine/resources/JsonRead.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr auto Optional = JsonReader::Presence::Optional;

// The initial values double as the defaults for absent optional fields, since a skipped read
// leaves its output untouched.
struct Module {
    int HoleMask = 0;
    float Width = 1.0f;
    std::string Kind;
    bool Mirrored = false;
};

struct Level {
    float CharacterStartHeight = 0.0f;
    std::vector<Module> Modules;
    std::vector<std::string> Tags;
    std::vector<std::pair<std::string, float>> Theme;
};

// A loader in the shape later level and table loaders take; returns the error, empty when fine.
std::string ReadLevel(std::string_view text, Level& level) {
    const std::string fileName = "levels/level01.json";
    std::string error;
    std::optional<nlohmann::json> document = JsonReader::Parse(fileName, text, error);
    // Without a document there is nothing to read, and Parse has already put the file name into
    // the error.
    if (!document) return error;
    JsonReader root(fileName, *document);
    // Comes before the reads, so a misspelt name is reported as unknown rather than as the missing
    // field it would also cause.
    root.RejectUnknown({"characterStartHeight", "modules", "tags", "theme"});
    root.Float("characterStartHeight", level.CharacterStartHeight);
    // Fields are required unless marked Optional: with no "modules" the error is "modules: missing
    // field". The callback gets a reader for each element, whose errors carry its index, as in
    // modules[2].holeMask.
    root.Array("modules", [&](JsonReader& item, std::size_t) {
        // A new Module for each element, so that values from one cannot pass for another's
        // defaults.
        Module module;
        item.RejectUnknown({"holeMask", "width", "kind", "mirrored"});
        item.Int("holeMask", module.HoleMask);
        item.Float("width", module.Width, Optional);
        // String returns false when it could not read the field, so the value is compared with the
        // known kinds just when there is one.
        if (item.String("kind", module.Kind) && module.Kind != "plain" && module.Kind != "gap")
            item.Fail("kind", "unknown kind \"" + module.Kind + "\"");
        item.Bool("mirrored", module.Mirrored, Optional);
        // Runs even if a read above failed, so `level` may be partly filled when an error is
        // returned. Callers must look at the error first.
        level.Modules.push_back(module);
    });
    root.Array(
        "tags",
        [&](JsonReader& item, std::size_t) {
            std::string tag;
            // The overload without a name reads the element itself, so the error path is tags[1]
            // with no field after it.
            if (item.String(tag)) level.Tags.push_back(tag);
        },
        Optional);
    root.Object(
        "theme",
        [&](JsonReader& theme) {
            // The keys are data here, not a fixed set, so they are visited rather than listed.
            // Each member's reader still knows its key, which gives paths such as theme.fog.
            theme.Members([&](std::string_view key, JsonReader& member) {
                float value = 0;
                // The pair's std::string takes its own copy of the key, so nothing in `level`
                // points into the document.
                if (member.Float(value)) level.Theme.emplace_back(key, value);
            });
        },
        Optional);
    return root.Error();
}

} // namespace

TEST_CASE("JsonReader: a good document reads every field, and absent optional fields keep their defaults") {
    Level level;
    // The number forms are mixed on purpose: 2.0 must read as the integer 2, and the integer 1 as
    // a float. "tags" is left out to show that an absent optional array is no error.
    const char* text = R"({
    "characterStartHeight": 2.5,
    "modules": [{"holeMask": 5, "kind": "plain"},
                {"holeMask": 2.0, "kind": "gap", "width": 0.5, "mirrored": true}],
    "theme": {"fog": 0.25, "sun": 1}
})";
    CHECK(ReadLevel(text, level).empty());
    CHECK(level.CharacterStartHeight == 2.5f);
    REQUIRE(level.Modules.size() == 2);
    CHECK(level.Modules[0].HoleMask == 5);
    CHECK(level.Modules[0].Width == 1.0f);
    CHECK_FALSE(level.Modules[0].Mirrored);
    CHECK(level.Modules[1].HoleMask == 2);
    CHECK(level.Modules[1].Width == 0.5f);
    CHECK(level.Modules[1].Mirrored);
    CHECK(level.Tags.empty());
    CHECK(level.Theme == std::vector<std::pair<std::string, float>>{{"fog", 0.25f}, {"sun", 1.0f}});
}

TEST_CASE("JsonReader: a bad document gives one message naming the file and the field") {
    struct Case {
        const char* json;
        const char* error;
    };
    const std::string longText(60, 'a');
    // This string and the next must stay named variables that outlive the table, because the table
    // keeps just their c_str() pointers.
    const std::string longJson = R"({"characterStartHeight": ")" + longText + R"(", "modules": []})";
    // Of the 60 letters 40 are shown, followed by dots and the closing quote. The quotes do not
    // count towards the 40 here, unlike in the Excerpt test at the end.
    const std::string longError = "levels/level01.json: characterStartHeight: expected a number, got \"" +
                                  longText.substr(0, 40) + "...\"";
    // Each message is compared whole. The range cases lie beyond their types: 3000000000 is above
    // the largest 32-bit int, 2147483647, and 1e300 is far above the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"characterStartHeight": "tall", "modules": []})",
         R"(levels/level01.json: characterStartHeight: expected a number, got "tall")"},
        {R"({"characterStartHeight": 0, "modules": [{"holeMask": 1, "kind": "plain"}, {"holeMask": 1, "kind": "plain"},
         {"holeMask": 1.5, "kind": "plain"}]})",
         "levels/level01.json: modules[2].holeMask: expected an integer, got 1.5"},
        {R"({"characterStartHeight": 0})", "levels/level01.json: modules: missing field"},
        {R"({"characterStartHeight": 0, "modules": {}})",
         "levels/level01.json: modules: expected an array, got an object"},
        {R"({"characterStartHeight": 0, "modules": [3]})",
         "levels/level01.json: modules[0]: expected an object, got 3"},
        {R"({"characterStartHeight": 0, "modules": [], "speed": 3})",
         "levels/level01.json: speed: unknown field"},
        {R"({"characterStartHeight": 0, "modules": [{"holeMask": 1, "kind": "plain", "colour": "red"}]})",
         "levels/level01.json: modules[0].colour: unknown field"},
        {R"({"characterStartHeight": 0, "modules": [{"holeMask": 3000000000, "kind": "plain"}]})",
         "levels/level01.json: modules[0].holeMask: expected an integer from -2147483648 to 2147483647, "
         "got 3000000000"},
        {R"({"characterStartHeight": 0, "modules": [{"holeMask": -3000000000, "kind": "plain"}]})",
         "levels/level01.json: modules[0].holeMask: expected an integer from -2147483648 to 2147483647, "
         "got -3000000000"},
        {R"({"characterStartHeight": 0, "modules": [{"holeMask": "7", "kind": "plain"}]})",
         R"(levels/level01.json: modules[0].holeMask: expected an integer, got "7")"},
        {R"({"characterStartHeight": 0, "modules": [{"holeMask": 1, "kind": "plain", "width": 1e300}]})",
         "levels/level01.json: modules[0].width: expected a number within the float range, got 1e+300"},
        {R"({"characterStartHeight": 0, "modules": [{"holeMask": 1, "kind": "plain", "mirrored": 1}]})",
         "levels/level01.json: modules[0].mirrored: expected true or false, got 1"},
        {R"({"characterStartHeight": 0, "modules": [{"holeMask": 1, "kind": null}]})",
         "levels/level01.json: modules[0].kind: expected a string, got null"},
        {R"({"characterStartHeight": 0, "modules": [{"holeMask": 1, "kind": "spiral"}]})",
         R"(levels/level01.json: modules[0].kind: unknown kind "spiral")"},
        {R"({"characterStartHeight": 0, "modules": [], "tags": ["a", 2]})",
         "levels/level01.json: tags[1]: expected a string, got 2"},
        {R"({"characterStartHeight": 0, "modules": [], "theme": {"fog": "thick"}})",
         R"(levels/level01.json: theme.fog: expected a number, got "thick")"},
        {R"({"characterStartHeight": 0, "modules": [], "theme": [1]})",
         "levels/level01.json: theme: expected an object, got an array"},
        {R"([1, 2])", "levels/level01.json: expected an object, got an array"},
        // Only the first problem is reported.
        {R"({"characterStartHeight": true})",
         "levels/level01.json: characterStartHeight: expected a number, got true"},
        {longJson.c_str(), longError.c_str()},
    };
    for (const Case& c : cases) {
        CAPTURE(c.json);
        // A new Level for each case, since a failed read can leave modules behind.
        Level level;
        CHECK(ReadLevel(c.json, level) == c.error);
    }
}

TEST_CASE("JsonReader: text that is not JSON is reported with the file and the position") {
    Level level;
    std::string error = ReadLevel("{\"modules\": [", level);
    // The text has 13 characters, so the parser meets its end at column 14. The wording after the
    // position belongs to the library and is not compared.
    CHECK(error.starts_with("levels/level01.json: parse error at line 1, column 14: "));
    CHECK(error.find("json.exception") == std::string::npos);
}

TEST_CASE("JsonReader: a failed read leaves its output alone and later reads do nothing") {
    // A list made up of pairs that start with a string becomes a JSON object, here {"a": "text",
    // "b": 7}.
    const nlohmann::json document = {{"a", "text"}, {"b", 7}};
    JsonReader reader("f.json", document);
    int a = -1, b = -1;
    CHECK_FALSE(reader.Int("a", a));
    CHECK(a == -1);
    // 7 is a valid integer, so this read fails purely because the reader already holds an error.
    CHECK_FALSE(reader.Int("b", b));
    CHECK(b == -1);
    CHECK_FALSE(reader.Ok());
    CHECK(reader.Error() == R"(f.json: a: expected an integer, got "text")");
}

namespace {

// Repeats `open`, adds `inner`, then repeats `close`: Nested(2, "[", "]") gives [[0]].
std::string Nested(int depth, std::string_view open, std::string_view close, std::string_view inner = "0") {
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + inner.size());
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

} // namespace

TEST_CASE("JsonReader: nesting up to 64 levels parses, anything deeper is one error naming the file") {
    const std::string tooDeep = "levels/level01.json: nested deeper than 64 levels";
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // Arrays and objects count as levels, plain values do not: 64 brackets around 0 pass, while 64
    // around an empty array reach level 65 and fail. The unclosed arrays must give the depth error
    // too, so the limit has to act before the parser finds the end of the text.
    const Case cases[] = {
        {"64 arrays", Nested(64, "[", "]"), true},
        {"64 objects", Nested(64, R"({"a":)", "}"), true},
        {"65 arrays", Nested(65, "[", "]"), false},
        {"65 objects", Nested(65, R"({"a":)", "}"), false},
        {"an empty array at level 65", Nested(64, "[", "]", "[]"), false},
        {"deep inside a field", R"({"modules": [{"colorSequence": )" + Nested(80, "[", "]") + "}]}", false},
        {"100000 arrays", Nested(100000, "[", "]"), false},
        {"100000 unclosed arrays", std::string(100000, '['), false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        std::string error;
        std::optional<nlohmann::json> document = JsonReader::Parse("levels/level01.json", c.text, error);
        CHECK(document.has_value() == c.accepted);
        // A successful parse must leave the error empty.
        CHECK(error == (c.accepted ? "" : tooDeep));
    }
}

TEST_CASE("JsonReader: a document of more than 1048576 values is one error naming the file, not a tree") {
    // The root array counts as one value: n elements make n + 1.
    auto arrayOf = [](std::size_t n, const char* element) {
        std::string text = "[";
        // The separator goes in front of every element but the first: arrayOf(3, "0") gives
        // [0,0,0], which counts as four values.
        for (std::size_t i = 0; i < n; ++i)
            text.append(i == 0 ? "" : ",").append(element);
        return text + "]";
    };
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // MaxValues - 1 elements plus the root array make exactly 1048576 values and pass, and one
    // element more is refused. In the last case the outer object adds to the count as well.
    const Case cases[] = {
        {"exactly the limit", arrayOf(JsonReader::MaxValues - 1, "0"), true},
        // Objects in an array once cost a search of the array each: a million took hours.
        {"exactly the limit in objects", arrayOf(JsonReader::MaxValues - 1, "{}"), true},
        {"one number more", arrayOf(JsonReader::MaxValues, "0"), false},
        {"empty objects in a field", R"({"modules": )" + arrayOf(JsonReader::MaxValues, "{}") + "}", false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        std::string error;
        std::optional<nlohmann::json> document = JsonReader::Parse("levels/level01.json", c.text, error);
        CHECK(document.has_value() == c.accepted);
        CHECK(error == (c.accepted ? "" : "levels/level01.json: holds more than 1048576 values"));
    }
}

TEST_CASE("JsonReader: a parse error quotes at most 40 characters of the text it stopped in") {
    const std::string secret(5000, 's');
    std::string error;
    // A raw control character is not allowed inside a JSON string. The bracket, the quote and 5000
    // letters fill 5002 columns, so the parser stops at column 5003.
    CHECK_FALSE(JsonReader::Parse("levels/level01.json", "[\"" + secret + "\x01\"]", error));
    CHECK(error.starts_with("levels/level01.json: parse error at line 1, column 5003: "));
    // The opening quote takes one of the 40 characters, leaving room for 39 letters before the
    // dots.
    CHECK(error.find("last read: '\"" + std::string(39, 's') + "...'") != std::string::npos);
    // Bounds the whole message, so the 5000 letters cannot get in by another route.
    CHECK(error.size() < 300);

    // A short token is quoted whole.
    CHECK_FALSE(JsonReader::Parse("f.json", "[tru]", error));
    CHECK(error.ends_with("last read: '[tru]'"));
}

TEST_CASE("JsonReader: an excerpt is one short line and shows containers only a few levels deep") {
    nlohmann::json deep = 0;
    // Wraps the value from the inside out, because Parse would refuse anything this deep. Moving
    // hands the tree on at each step instead of copying it.
    for (int i = 0; i < 100000; ++i)
        deep = nlohmann::json::array({std::move(deep)});
    // The 40 characters kept are the bracket, 20 sevens and 19 commas.
    std::vector<int> many(100, 7);
    struct Case {
        nlohmann::json value;
        const char* shown;
    };
    // `deep` is moved into the table because copying it would recurse once for each of its 100000
    // levels. It shows five brackets and then dots: the depth cut closes its brackets, while the
    // length cut simply stops.
    const Case cases[] = {
        {3, "3"},
        {"text", "\"text\""},
        {nlohmann::json::array({1, 2.5, true}), "[1,2.5,true]"},
        {nlohmann::json::parse(R"({"a": [1, {"b": null}]})"), R"({"a":[1,{"b":null}]})"},
        {std::move(deep), "[[[[[...]]]]]"},
        {many, "[7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7..."},
        {std::string(100, 'x'), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
    };
    for (const Case& c : cases) {
        CAPTURE(c.shown);
        // The limit of 40 leaves out the dots, so a cut excerpt is 43 characters long.
        CHECK(JsonReader::Excerpt(c.value, 40) == c.shown);
    }
}
