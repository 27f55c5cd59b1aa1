/*
 * Turns JSON text into level definitions and checks it on the way. The public functions hand text
 * to ParseWith, which parses it and passes a reader to ReadLevel or ReadModule; these record
 * problems in the reader, and its state decides the outcome. Results gather in locals and move to
 * the caller's object only after everything has succeeded. Install chains the steps: the shipped
 * set, the optional override on top of it, then the global current set.
 */
#include "src/level/LevelLoader.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "engine/resources/FileText.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

using engine::JsonReader;
using nlohmann::json;

namespace {

constexpr std::size_t LongestShownValue = 40;
constexpr const char* OutsideProblem = "names are relative to the levels folder and stay inside it";

// Must name every key ReadModule reads: a key missing here is refused as unknown before its list
// is reached.
const std::initializer_list<std::string_view> ModuleFields = {
    "stairSequence", "rampSequence",   "holeSequence",     "speedBoostSequence",
    "coinSequence",  "pickupSequence", "obstacleSequence", "gateSequence",
    "sawSequence",   "colorSequence",  "labelSequence",    "labelModule"};

// A value from the file, short and on one line, for a message.
std::string Shown(const json& value) {
    // An object is named only by its kind; other values are quoted through Excerpt, limited by
    // LongestShownValue.
    if (value.is_object()) return "an object";
    return JsonReader::Excerpt(value, LongestShownValue);
}

// A list given in the file replaces the default whole; a missing one keeps it.
template <class T, class ReadElement>
void ReadList(JsonReader& object, std::string_view key, std::vector<T>& out, ReadElement readElement) {
    // An empty list in the file counts as given, so [] clears the default while a missing key
    // keeps it.
    if (!object.Has(key)) return;
    std::vector<T> values;
    object.Array(key, [&](JsonReader& element, std::size_t) {
        T value{};
        if (readElement(element, value)) values.push_back(std::move(value));
    });
    // A problem recorded while reading leaves out alone, so a half-read list cannot replace the
    // default.
    if (object.Ok()) out = std::move(values);
}

void ReadInts(JsonReader& object, std::string_view key, std::vector<int>& out) {
    ReadList(object, key, out, [](JsonReader& e, int& v) { return e.Int(v); });
}

bool ReadColor(JsonReader& element, engine::Color& out) {
    const json& value = element.Value();
    const std::string problem =
        "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1, got ";
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The '#' is required before the hex parser sees the text, so "FF0000" is refused.
        if (text.starts_with('#') && engine::Color::TryParseHex(text, out)) return true;
        return element.Fail(problem + Shown(value));
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        return element.Fail(problem + Shown(value));
    // Alpha starts at 1, so [1, 0.5, 0] becomes the opaque colour (1, 0.5, 0, 1).
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& part = value[i];
        // The range test is negated so that a NaN, for which both comparisons are false, would be
        // refused too. The type test comes first because get<double> throws on a value such as a
        // string.
        if (!part.is_number() || !(part.get<double>() >= 0 && part.get<double>() <= 1))
            return element.Fail(problem + Shown(value));
        parts[i] = part.get<float>();
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

void ReadModule(JsonReader& module, LevelModuleDefinition& out) {
    // An unknown field ends the reading before any list is touched, so a misspelt key is reported
    // instead of silently leaving a default in place.
    if (!module.RejectUnknown(ModuleFields)) return;
    ReadInts(module, "stairSequence", out.stairSequence);
    ReadInts(module, "rampSequence", out.rampSequence);
    ReadInts(module, "holeSequence", out.holeSequence);
    ReadInts(module, "speedBoostSequence", out.speedBoostSequence);
    ReadList(module, "coinSequence", out.coinSequence, [](JsonReader& e, float& v) { return e.Float(v); });
    ReadInts(module, "pickupSequence", out.pickupSequence);
    ReadInts(module, "obstacleSequence", out.obstacleSequence);
    ReadInts(module, "gateSequence", out.gateSequence);
    ReadInts(module, "sawSequence", out.sawSequence);
    ReadList(module, "colorSequence", out.colorSequence, ReadColor);
    ReadList(module, "labelSequence", out.labelSequence,
             [](JsonReader& e, std::string& v) { return e.String(v); });
    module.String("labelModule", out.labelModule, JsonReader::Presence::Optional);
}

// The builder makes one object per unit of start height and per module, so a number of a billion
// would build for minutes: refused before anything is read or built.
bool CheckBuildSize(JsonReader& level, int startHeight) {
    // The limit itself is allowed: 1000 passes and 1001 is refused. Negative heights pass as well,
    // since they mean that the character keeps its own.
    if (startHeight > LevelLoader::MaxStartHeight)
        return level.Fail("characterStartHeight", "expected at most " +
                                                      std::to_string(LevelLoader::MaxStartHeight) + ", got " +
                                                      std::to_string(startHeight));
    // The size is taken from the raw JSON, so an oversized list is refused before its elements are
    // read. A missing or non-array value passes here and is left to ReadLevel, which needs at
    // least one module.
    auto modules = level.Value().find("modules");
    if (modules != level.Value().end() && modules->is_array() && modules->size() > LevelLoader::MaxModules)
        return level.Fail("modules", "holds " + std::to_string(modules->size()) + " modules, at most " +
                                         std::to_string(LevelLoader::MaxModules) + " are built");
    return true;
}

void ReadLevel(JsonReader& level, LevelDefinition& out) {
    if (!level.RejectUnknown({"characterStartHeight", "modules"})) return;
    // Unlike the modules, the start height goes straight into out. The callers pass a local
    // definition and drop it when the reader has failed.
    level.Int("characterStartHeight", out.characterStartHeight, JsonReader::Presence::Optional);
    // The height must have been read without a problem before it is compared with the limit, and
    // both limits must hold before the module list is walked.
    if (!level.Ok() || !CheckBuildSize(level, out.characterStartHeight)) return;
    std::vector<LevelModuleDefinition> modules;
    level.Array("modules", [&](JsonReader& element, std::size_t) {
        LevelModuleDefinition module;
        ReadModule(element, module);
        // The module is appended even when reading it failed; the recorded problem then keeps the
        // whole list from being moved into out.
        modules.push_back(std::move(module));
    });
    // The builder reads the first module at once: a level without one cannot be built.
    if (level.Ok() && modules.empty()) level.Fail("modules", "must hold at least one module");
    if (level.Ok()) out.modules = std::move(modules);
}

// Parses text and hands the reader of its top-level value to read; false with error on any problem.
template <class Read>
bool ParseWith(std::string_view fileName, std::string_view text, std::string& error, Read read) {
    std::optional<json> document = JsonReader::Parse(fileName, text, error);
    if (!document) return false;
    JsonReader reader{std::string(fileName), *document};
    // An array or a bare number at the top level stops here, so the callbacks can count on an
    // object.
    if (!document->is_object())
        reader.Fail("expected an object, got " + Shown(*document));
    else
        read(reader);
    // The callback returns nothing: success is whatever the reader has recorded, so a callback may
    // simply return after a problem.
    if (reader.Ok()) return true;
    error = reader.Error();
    return false;
}

bool ReadContent(const std::string& path, std::string& text, std::string& error) {
    return engine::Resources::ReadText(path, text, error);
}

// A name from the index, as a content path inside the levels folder.
bool ContentPath(JsonReader& element, std::string& path) {
    std::string name;
    if (!element.String(name)) return false;
    // The name is checked before the folder is put in front of it, so the test judges exactly what
    // the index says. An accepted "level03.json" becomes "levels/level03.json".
    if (!engine::Resources::IsSafeRelativePath(name))
        return element.Fail("refused " + Shown(json(name)) + ": " + OutsideProblem);
    path = std::string(LevelLoader::Folder) + "/" + name;
    return true;
}

template <class Definition, class Parse>
bool LoadNamed(const std::string& path, Definition& out, std::string& error, Parse parse) {
    std::string text;
    // The parser runs only on text that was read, and error keeps the message of whichever step
    // failed. The path doubles as the file name in the parser's messages.
    return ReadContent(path, text, error) && parse(path, text, out, error);
}

} // namespace

bool LevelLoader::ParseLevel(std::string_view fileName, std::string_view text, LevelDefinition& out,
                             std::string& error) {
    // Parsing into a local keeps a partly filled level, such as one with a start height but bad
    // modules, away from the caller.
    LevelDefinition level;
    if (!ParseWith(fileName, text, error, [&](JsonReader& reader) { ReadLevel(reader, level); }))
        return false;
    out = std::move(level);
    return true;
}

bool LevelLoader::ParseModule(std::string_view fileName, std::string_view text, LevelModuleDefinition& out,
                              std::string& error) {
    LevelModuleDefinition module;
    if (!ParseWith(fileName, text, error, [&](JsonReader& reader) { ReadModule(reader, module); }))
        return false;
    out = std::move(module);
    return true;
}

bool LevelLoader::LoadShipped(LevelSet& out, std::string& error) {
    std::string indexText;
    if (!ReadContent(IndexFile, indexText, error)) return false;
    // The paths are collected first and the files opened only after the whole index has passed, so
    // a bad name is reported before any level file is read.
    std::vector<std::string> levelPaths;
    std::string bonusPath, finishPath;
    const bool indexOk = ParseWith(IndexFile, indexText, error, [&](JsonReader& index) {
        if (!index.RejectUnknown({"levels", "bonus", "finish"})) return;
        index.Array("levels", [&](JsonReader& element, std::size_t) {
            std::string path;
            if (ContentPath(element, path)) levelPaths.push_back(std::move(path));
        });
        if (index.Ok() && levelPaths.empty()) index.Fail("levels", "must name at least one level");
        // Both single names get the check that ContentPath gives list elements; the key travels
        // along so that the message names the right field.
        for (auto [key, path] : {std::pair{"bonus", &bonusPath}, std::pair{"finish", &finishPath}}) {
            std::string name;
            if (!index.String(key, name)) return;
            if (!engine::Resources::IsSafeRelativePath(name)) {
                index.Fail(key, "refused " + Shown(json(name)) + ": " + OutsideProblem);
                return;
            }
            *path = std::string(Folder) + "/" + name;
        }
    });
    if (!indexOk) return false;

    LevelSet set;
    // Levels keep the order of the index, which is the order level indices refer to. The first
    // file that fails ends the load.
    for (const std::string& path : levelPaths) {
        LevelDefinition level;
        if (!LoadNamed(path, level, error, ParseLevel)) return false;
        set.levels.push_back(std::move(level));
    }
    // The bonus is a complete level with its own module list, the finish a single module, hence
    // the two different parsers.
    if (!LoadNamed(bonusPath, set.bonus, error, ParseLevel)) return false;
    if (!LoadNamed(finishPath, set.finish, error, ParseModule)) return false;
    out = std::move(set);
    return true;
}

bool LevelLoader::LoadOverrideText(std::string_view fileName, std::string_view text, LevelSet& inOut,
                                   std::string& error) {
    // Starting from a copy keeps the bonus and finish that the file leaves out, and lets a failure
    // discard all changes at once.
    LevelSet set = inOut;
    // The levels are replaced whole, not merged: an override with two levels leaves exactly two.
    std::vector<LevelDefinition> levels;
    const bool ok = ParseWith(fileName, text, error, [&](JsonReader& file) {
        if (!file.RejectUnknown({"levels", "bonus", "finish"})) return;
        file.Array("levels", [&](JsonReader& element, std::size_t) {
            LevelDefinition level;
            ReadLevel(element, level);
            levels.push_back(std::move(level));
        });
        if (file.Ok() && levels.empty()) file.Fail("levels", "must hold at least one level");
        file.Object(
            "bonus",
            [&](JsonReader& bonus) {
                // A fresh definition, so a field the override's bonus leaves out takes the
                // struct's default, not the shipped bonus's value: without characterStartHeight it
                // is 4.
                LevelDefinition read;
                ReadLevel(bonus, read);
                if (bonus.Ok()) set.bonus = std::move(read);
            },
            JsonReader::Presence::Optional);
        file.Object(
            "finish",
            [&](JsonReader& finish) {
                // Here too, omitted fields fall back to the module defaults instead of the shipped
                // finish.
                LevelModuleDefinition read;
                ReadModule(finish, read);
                if (finish.Ok()) set.finish = std::move(read);
            },
            JsonReader::Presence::Optional);
    });
    if (!ok) return false;
    set.levels = std::move(levels);
    inOut = std::move(set);
    return true;
}

bool LevelLoader::LoadOverride(const std::filesystem::path& file, LevelSet& inOut, std::string& error) {
    std::string text;
    // Zero means success; any other result is the code that ReadErrorText turns into words.
    if (int readError = engine::ReadWholeFile(file, text)) {
        error = file.string() + ": cannot be read: " + engine::ReadErrorText(readError);
        return false;
    }
    return LoadOverrideText(file.string(), text, inOut, error);
}

bool LevelLoader::Install(const std::filesystem::path& overrideFile, std::string& error) {
    LevelSet set;
    if (!LoadShipped(set, error)) return false;
    // An empty path means that no override was named and the shipped set is used as it is.
    if (!overrideFile.empty() && !LoadOverride(overrideFile, set, error)) return false;
    LevelSet::SetCurrent(std::move(set));
    return true;
}
