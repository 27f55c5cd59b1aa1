/*
 * Turns the design JSON into one asset per variable plus a single DesignSetup, and touches the
 * AssetDatabase only after the whole text has been read without error. LoadText parses the text,
 * ReadVariables collects the variables in a staging list, and ReadSetup then points the
 * DesignSetup fields at entries of that list, so the variables have to be read first. Two tables
 * drive the work: VariableTypes picks the reader for a type name, and SetupFields ties each field
 * name to a typed binder. On failure the staged assets and the half-filled setup are simply
 * destroyed.
 */
#include "src/core/assets/DesignLoader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/BoolVariable.h"
#include "src/core/assets/CurveVariable.h"
#include "src/core/assets/DesignSetup.h"
#include "src/core/assets/FloatVariable.h"
#include "src/core/assets/IntVariable.h"
#include "src/core/assets/StringVariable.h"
#include "src/core/assets/Vector2Variable.h"
#include "src/core/assets/Vector3Variable.h"

using engine::JsonReader;

namespace {

// Names come from the file: escape them so a message stays one readable line.
std::string Quote(std::string_view text) {
    // The replace handler matters: by default dump throws on text that is not valid UTF-8, and
    // here that would turn an error message into an exception. The result carries its own
    // quotation marks, and a line break in a name comes out as \n.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// --- Variables -------------------------------------------------------------------------------

void ReadValue(JsonReader& variable, bool& out) {
    variable.Bool("value", out);
}
void ReadValue(JsonReader& variable, int& out) {
    variable.Int("value", out);
}
void ReadValue(JsonReader& variable, float& out) {
    variable.Float("value", out);
}
void ReadValue(JsonReader& variable, std::string& out) {
    variable.String("value", out);
}

// A field holding exactly N numbers; shape names them for the message ("[x, y]").
template <std::size_t N>
void ReadFloats(JsonReader& object, std::string_view key, std::array<float, N>& out, std::string_view shape) {
    // Only a wrong length is reported here; a missing field or a value that is no array goes on to
    // Array below. The check also keeps i below N, so out[i] stays inside the array.
    auto field = object.Value().find(key);
    if (field != object.Value().end() && field->is_array() && field->size() != N) {
        object.Fail(key, "expected " + std::to_string(N) + " numbers " + std::string(shape) + ", got " +
                             std::to_string(field->size()));
        return;
    }
    object.Array(key, [&](JsonReader& element, std::size_t i) { element.Float(out[i]); });
}

void ReadValue(JsonReader& variable, engine::Vector2& out) {
    // Zeroed first, so a failed read leaves 0 in the parts it did not reach and not an
    // indeterminate value.
    std::array<float, 2> parts{};
    ReadFloats(variable, "value", parts, "[x, y]");
    out = {parts[0], parts[1]};
}

void ReadValue(JsonReader& variable, engine::Vector3& out) {
    std::array<float, 3> parts{};
    ReadFloats(variable, "value", parts, "[x, y, z]");
    out = {parts[0], parts[1], parts[2]};
}

void ReadCurve(JsonReader& variable, engine::AnimationCurve& out) {
    std::vector<engine::Keyframe> keys;
    variable.Array("keys", [&](JsonReader& key, std::size_t) {
        const nlohmann::json& value = key.Value();
        // Guards parts[i] below, which has room for exactly four numbers. A key that is no array
        // passes this test and is left to Elements.
        if (value.is_array() && value.size() != 4) {
            key.Fail("expected 4 numbers [time, value, inTangent, outTangent], got " +
                     std::to_string(value.size()));
            return;
        }
        std::array<float, 4> parts{};
        key.Elements([&](JsonReader& part, std::size_t i) { part.Float(parts[i]); });
        keys.push_back({parts[0], parts[1], parts[2], parts[3]});
    });
    // An empty curve reads as 0 everywhere, which is never what a designer meant.
    if (variable.Ok() && keys.empty()) variable.Fail("keys", "expected at least one key");
    out = engine::AnimationCurve(std::move(keys));
}

// One instance per variable class, all with the same signature, so they fit the read pointer in
// VariableTypes. The asset comes back even when reading failed, perhaps half filled; the caller
// must check Ok before keeping it.
template <class V> std::unique_ptr<DataAsset> ReadVariable(JsonReader& variable) {
    auto asset = std::make_unique<V>();
    // This has to be decided at compile time: ReadValue has no overload for AnimationCurve, so the
    // other branch would not compile for a curve.
    if constexpr (std::is_same_v<V, CurveVariable>) {
        if (variable.RejectUnknown({"type", "keys"})) ReadCurve(variable, asset->Value);
    } else {
        if (variable.RejectUnknown({"type", "value"})) ReadValue(variable, asset->Value);
    }
    return asset;
}

struct VariableType {
    std::string_view name;
    std::unique_ptr<DataAsset> (*read)(JsonReader& variable);
};

// A new variable class needs a row here, and a ReadValue overload if its value type has none yet.
// FindType compares the names exactly, including case.
constexpr VariableType VariableTypes[] = {
    {"BoolVariable", &ReadVariable<BoolVariable>},       {"IntVariable", &ReadVariable<IntVariable>},
    {"FloatVariable", &ReadVariable<FloatVariable>},     {"StringVariable", &ReadVariable<StringVariable>},
    {"CurveVariable", &ReadVariable<CurveVariable>},     {"Vector2Variable", &ReadVariable<Vector2Variable>},
    {"Vector3Variable", &ReadVariable<Vector3Variable>},
};

const VariableType* FindType(std::string_view name) {
    for (const VariableType& type : VariableTypes)
        if (type.name == name) return &type;
    return nullptr;
}

// Joined in table order for the error message: "BoolVariable, IntVariable, FloatVariable" and so
// on.
std::string KnownTypes() {
    std::string list;
    for (const VariableType& type : VariableTypes)
        list.append(list.empty() ? "" : ", ").append(type.name);
    return list;
}

// A variable read but not yet in the database: nothing is added until the whole file is good.
struct Staged {
    std::string name;
    // Views the literal in VariableTypes and not the file's text, so it stays valid however long
    // the entry lives.
    std::string_view typeName;
    // Sole owner until LoadText moves it into the database. Moving the pointer, or growing the
    // vector, leaves the asset at the same address, so a reference bound to it by ReadSetup still
    // fits.
    std::unique_ptr<DataAsset> asset;
};

// The result points into the vector and is good only until an entry is added or removed; ReadSetup
// does neither while holding it.
const Staged* FindStaged(const std::vector<Staged>& staged, std::string_view name) {
    for (const Staged& entry : staged)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Two staged variables cannot share a name, because a nlohmann::json object holds each key once.
// The check against the database therefore covers the remaining clashes.
void ReadVariables(JsonReader& variables, std::vector<Staged>& staged) {
    variables.Members([&](std::string_view name, JsonReader& variable) {
        if (name.empty()) {
            variables.Fail("a variable needs a name");
            return;
        }
        // The setup's own name is tested separately because that asset is added last, so Contains
        // would not find it yet.
        if (name == DesignSetup::ResourcesFolder || AssetDatabase::Contains(name)) {
            variable.Fail("the name " + Quote(name) + " is taken by another asset");
            return;
        }
        std::string typeName;
        if (!variable.String("type", typeName)) return;
        const VariableType* type = FindType(typeName);
        if (!type) {
            variable.Fail("type",
                          "unknown variable type " + Quote(typeName) + " (known: " + KnownTypes() + ")");
            return;
        }
        std::unique_ptr<DataAsset> asset = type->read(variable);
        if (variable.Ok()) staged.push_back({std::string(name), type->name, std::move(asset)});
    });
}

// --- DesignSetup -----------------------------------------------------------------------------

template <class V, engine::Ref<V> DesignSetup::*Member> bool Bind(DesignSetup& setup, DataAsset* asset) {
    // The cast looks at the real class of the asset: an IntVariable offered for scoreToCurrency
    // gives null, and the setup is left unchanged. Member is a template argument, so each instance
    // is a plain function that fits SetupField::bind.
    auto* typed = dynamic_cast<V*>(asset);
    if (!typed) return false;
    setup.*Member = typed;
    return true;
}

struct SetupField {
    std::string_view name;
    std::string_view typeName;
    bool (*bind)(DesignSetup& setup, DataAsset* asset);
};

// A field added to DesignSetup needs a row here, or its name in the file is rejected as unknown.
// The type name serves only the error message and must be kept equal to the class given to Bind,
// since nothing compares the two.
constexpr SetupField SetupFields[] = {
    {"facebookWebLink", "StringVariable", &Bind<StringVariable, &DesignSetup::facebookWebLink>},
    {"facebookAppLink", "StringVariable", &Bind<StringVariable, &DesignSetup::facebookAppLink>},
    {"instagramWebLink", "StringVariable", &Bind<StringVariable, &DesignSetup::instagramWebLink>},
    {"instagramAppLink", "StringVariable", &Bind<StringVariable, &DesignSetup::instagramAppLink>},
    {"twitterWebLink", "StringVariable", &Bind<StringVariable, &DesignSetup::twitterWebLink>},
    {"twitterAppLink", "StringVariable", &Bind<StringVariable, &DesignSetup::twitterAppLink>},
    {"policyLink", "StringVariable", &Bind<StringVariable, &DesignSetup::policyLink>},
    {"termsLink", "StringVariable", &Bind<StringVariable, &DesignSetup::termsLink>},
    {"supportEmail", "StringVariable", &Bind<StringVariable, &DesignSetup::supportEmail>},
    {"gainCurrency", "IntVariable", &Bind<IntVariable, &DesignSetup::gainCurrency>},
    {"unlockCost", "IntVariable", &Bind<IntVariable, &DesignSetup::unlockCost>},
    {"scoreToCurrency", "FloatVariable", &Bind<FloatVariable, &DesignSetup::scoreToCurrency>},
    {"scoreToReward", "CurveVariable", &Bind<CurveVariable, &DesignSetup::scoreToReward>},
};

std::string Article(std::string_view word) {
    // Only a capital vowel in first place counts: "IntVariable" gives "an IntVariable", while
    // "FloatVariable" has none and gives "a FloatVariable".
    return std::string(word.find_first_of("AEIOU") == 0 ? "an " : "a ").append(word);
}

void ReadSetup(JsonReader& fields, const std::vector<Staged>& staged, DesignSetup& setup) {
    // Unknown names are looked for before any field is read, so a misspelt "gainCurency" is
    // reported as itself and not as a missing gainCurrency.
    for (const auto& item : fields.Value().items()) {
        // A plain name: the browser toolchain's clang cannot capture a structured binding.
        const std::string& key = item.key();
        auto known = std::find_if(std::begin(SetupFields), std::end(SetupFields),
                                  [&name = key](const SetupField& field) { return field.name == name; });
        if (known == std::end(SetupFields)) {
            fields.Fail(key, "unknown field");
            return;
        }
    }
    // Walking the table and not the file is what makes every field required. Two fields may name
    // the same variable.
    for (const SetupField& field : SetupFields) {
        std::string variableName;
        if (!fields.String(field.name, variableName)) return;
        // Searches this file's variables only; an asset already in the database under that name is
        // not found.
        const Staged* variable = FindStaged(staged, variableName);
        if (!variable) {
            fields.Fail(field.name, "no variable named " + Quote(variableName));
            return;
        }
        if (!field.bind(setup, variable->asset.get())) {
            fields.Fail(field.name, Quote(variableName) + " is " + Article(variable->typeName) +
                                        ", expected " + Article(field.typeName));
            return;
        }
    }
}

} // namespace

bool DesignLoader::Load(std::string& error) {
    std::string text;
    if (!engine::Resources::ReadText(FileName, text, error)) return false;
    return LoadText(text, error);
}

bool DesignLoader::LoadText(std::string_view text, std::string& error) {
    // Tested before parsing, so a second load fails at once and leaves the first one's assets as
    // they are.
    std::vector<DesignSetup*> existing;
    AssetDatabase::AllOf(existing);
    if (!existing.empty()) {
        error = std::string(FileName) + ": not loaded twice: a DesignSetup asset exists already";
        return false;
    }
    std::optional<nlohmann::json> document = JsonReader::Parse(FileName, text, error);
    if (!document) return false;

    JsonReader root(FileName, *document);
    std::vector<Staged> staged;
    auto setup = std::make_unique<DesignSetup>();
    // The post-processing look has its own reader (src/rendering/PostprocessSettingsLoader).
    if (root.RejectUnknown({"variables", "DesignSetup", "MobilePostprocessingSettings"})) {
        // Must come before the DesignSetup section, whatever their order in the file, because
        // ReadSetup resolves names against the list filled here.
        root.Object("variables", [&](JsonReader& variables) { ReadVariables(variables, staged); });
        root.Object("DesignSetup", [&](JsonReader& fields) { ReadSetup(fields, staged, *setup); });
    }
    // The one check for both sections. A failure in a nested reader has to show in root by now, as
    // nothing is tested after this point.
    if (!root.Ok()) {
        error = root.Error();
        return false;
    }
    // Every name was checked against the database above, so these adds cannot be refused.
    for (Staged& variable : staged)
        AssetDatabase::Add(std::move(variable.name), std::move(variable.asset));
    // The setup goes in after the variables it refers to, and its presence is what makes a later
    // LoadText refuse to run.
    AssetDatabase::Add(DesignSetup::ResourcesFolder, std::move(setup));
    return true;
}
