/*
 * Checks DesignLoader, which turns a JSON design document into assets in AssetDatabase and a
 * DesignSetup whose fields refer to them by variable name. GoodDesign builds a valid document in
 * memory, and the tests load it as it is or after one change. Another test loads the shipped file
 * through the content root. AssetDatabase is shared by the whole process, so every test case runs
 * in an AssetScope that empties it before and after. A failed load returns false, puts its message
 * in error and must leave the database as it was.
 */
#include <doctest/doctest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "AssetScope.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/Resources.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/BoolVariable.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/assets/DesignSetup.h"
#include "src/core/assets/Vector2Variable.h"
#include "src/core/assets/Vector3Variable.h"

using assets_test::AssetScope;
using nlohmann::json;

namespace {

// A valid file: every DesignSetup field bound, plus one variable of each remaining class.
json GoodDesign() {
    json variables = json::object();
    json setup = json::object();
    // Stores the variable under its asset name and, unless field is null, binds that setup field
    // to it. The binding is the name and not the value: setup["gainCurrency"] becomes the string
    // "GainCurrency", which the loader has to resolve.
    auto add = [&](const char* field, const char* name, json variable) {
        variables[name] = std::move(variable);
        if (field) setup[field] = name;
    };
    auto text = [](const char* value) { return json{{"type", "StringVariable"}, {"value", value}}; };
    add("facebookWebLink", "FacebookWeb", text("https://www.example.com/fb"));
    add("facebookAppLink", "FacebookApp", text("https://app.example.com/fb"));
    add("instagramWebLink", "InstagramWeb", text("https://www.example.com/ig"));
    add("instagramAppLink", "InstagramApp", text("https://app.example.com/ig"));
    add("twitterWebLink", "TwitterWeb", text("https://www.example.com/tw"));
    add("twitterAppLink", "TwitterApp", text("https://app.example.com/tw"));
    add("policyLink", "PolicyLink", text("https://www.example.com/privacy"));
    add("termsLink", "TermsLink", text("https://www.example.com/terms"));
    add("supportEmail", "SupportEmail", text("support@example.com"));
    add("gainCurrency", "GainCurrency", {{"type", "IntVariable"}, {"value", 100}});
    // Negative, so that a loader which lost the sign would be noticed.
    add("unlockCost", "UnlockCost", {{"type", "IntVariable"}, {"value", -7}});
    add("scoreToCurrency", "ScoreToCurrency", {{"type", "FloatVariable"}, {"value", 1.25}});
    // Each key is [time, value, inTangent, outTangent]. The key at time 10 comes before the one at
    // time 0 on purpose, so that the loader has to sort them.
    add("scoreToReward", "ScoreToReward",
        {{"type", "CurveVariable"}, {"keys", json::parse("[[10, 2, 0.5, 0], [0, 1, 0, 0.25]]")}});
    // No setup field is bound to these three, so the tests find them in AssetDatabase by name.
    add(nullptr, "Flag", {{"type", "BoolVariable"}, {"value", true}});
    // nlohmann reads a braced list as an object only when every element is a pair that starts with
    // a string. The outer braces therefore give an object, while {0.5, -1} gives an array of two
    // numbers.
    add(nullptr, "Aim", {{"type", "Vector2Variable"}, {"value", {0.5, -1}}});
    add(nullptr, "Offset", {{"type", "Vector3Variable"}, {"value", {1, 2.5, -3}}});
    return json{{"variables", variables}, {"DesignSetup", setup}};
}

// Goes through text, so that an edited document passes the parser just as a file's contents would.
bool LoadDesign(const json& document, std::string& error) {
    return DesignLoader::LoadText(document.dump(), error);
}

} // namespace

TEST_CASE_FIXTURE(AssetScope, "the shipped design file loads and binds every DesignSetup field") {
    engine::resources_test::ContentFolder restoreRoot; // puts the previous root back afterwards
    engine::Resources::SetContentRoot(STILT_CONTENT_DIR);
    // Shows that the setup found below comes from this load and not from an earlier one.
    CHECK(DesignSetup::Instance() == nullptr);
    std::string error;
    REQUIRE_MESSAGE(DesignLoader::Load(error), error);
    DesignSetup* setup = DesignSetup::Instance();
    REQUIRE(setup != nullptr);
    // The setup is itself a named asset, so its name competes with those of the variables.
    CHECK(setup->name == DesignSetup::ResourcesFolder);

    // True only if the reference is set and the database holds that very object under its name; an
    // equal copy would fail. The test of ref comes first, so an unset reference is not
    // dereferenced. Searching as DataAsset lets one lambda serve every variable class.
    auto bound = [](const auto& ref) {
        return ref && AssetDatabase::Find<DataAsset>(ref->name) == ref.get();
    };
    CHECK(bound(setup->facebookWebLink));
    CHECK(bound(setup->facebookAppLink));
    CHECK(bound(setup->instagramWebLink));
    CHECK(bound(setup->instagramAppLink));
    CHECK(bound(setup->twitterWebLink));
    CHECK(bound(setup->twitterAppLink));
    CHECK(bound(setup->policyLink));
    CHECK(bound(setup->termsLink));
    CHECK(bound(setup->supportEmail));
    CHECK(bound(setup->gainCurrency));
    CHECK(bound(setup->unlockCost));
    CHECK(bound(setup->scoreToCurrency));
    CHECK(bound(setup->scoreToReward));
    CHECK(setup->scoreToReward->Value.Length() > 0);
}

TEST_CASE_FIXTURE(AssetScope,
                  "every variable class reads its value and the setup refers to the loaded assets") {
    std::string error;
    REQUIRE_MESSAGE(LoadDesign(GoodDesign(), error), error);
    DesignSetup* setup = DesignSetup::Instance();
    REQUIRE(setup != nullptr);
    // Compares addresses: the setup must share the database's asset, so that a value changed
    // through one is seen through the other.
    CHECK(setup->gainCurrency.get() == AssetDatabase::Find<IntVariable>("GainCurrency"));
    CHECK(setup->gainCurrency->Value == 100);
    CHECK(setup->unlockCost->Value == -7);
    // The fractions in GoodDesign, such as 1.25 and 0.5, are exact in binary, so comparing floats
    // with == is reliable here.
    CHECK(setup->scoreToCurrency->Value == 1.25f);
    CHECK(setup->policyLink->Value == "https://www.example.com/privacy");
    CHECK(setup->supportEmail->Value == "support@example.com");
    // Keys are kept in time order whatever order the file lists them in.
    CHECK(setup->scoreToReward->Value.Keys() ==
          std::vector<engine::Keyframe>{{0, 1, 0, 0.25f}, {10, 2, 0.5f, 0}});
    CHECK(AssetDatabase::Find<BoolVariable>("Flag")->Value == true);
    CHECK(AssetDatabase::Find<Vector2Variable>("Aim")->Value == engine::Vector2{0.5f, -1});
    CHECK(AssetDatabase::Find<Vector3Variable>("Offset")->Value == engine::Vector3{1, 2.5f, -3});
}

TEST_CASE_FIXTURE(AssetScope, "a bad design file gives one message naming the field and adds nothing") {
    // One broken document: what names the case in a failure report, edit changes a valid document
    // in place, and message is the whole expected text, including the path to the faulty field.
    struct Case {
        const char* what;
        // std::function, because some edits capture the helper below and others capture nothing,
        // and each lambda has a type of its own.
        std::function<void(json&)> edit;
        std::string message;
    };
    // Returns a reference into the document, so that an edit can assign to it or erase from it.
    // Indexing a json object with an unknown name inserts it, which the cases that add a variable
    // named "DesignSetup" or "" rely on.
    auto variable = [](json& d, const char* name) -> json& { return d["variables"][name]; };
    // Paths in the messages join members with dots and give array positions from zero in brackets:
    // keys[0][3] is the fourth number of the first key. Cases marked [&] capture the helper above
    // by reference, which is valid because the table does not outlive this test.
    const Case cases[] = {
        {"root not an object", [](json& d) { d = json::array(); },
         "design.json: expected an object, got an array"},
        {"unknown top-level field", [](json& d) { d["extra"] = 1; }, "design.json: extra: unknown field"},
        {"no variables", [](json& d) { d.erase("variables"); }, "design.json: variables: missing field"},
        {"no DesignSetup", [](json& d) { d.erase("DesignSetup"); },
         "design.json: DesignSetup: missing field"},
        {"variables not an object", [](json& d) { d["variables"] = json::array(); },
         "design.json: variables: expected an object, got an array"},
        {"variable not an object", [&](json& d) { variable(d, "GainCurrency") = 100; },
         "design.json: variables.GainCurrency: expected an object, got 100"},
        {"variable without type", [&](json& d) { variable(d, "GainCurrency").erase("type"); },
         "design.json: variables.GainCurrency.type: missing field"},
        {"unknown type name", [&](json& d) { variable(d, "GainCurrency")["type"] = "IntegerVariable"; },
         "design.json: variables.GainCurrency.type: unknown variable type \"IntegerVariable\" (known: "
         "BoolVariable, IntVariable, FloatVariable, StringVariable, CurveVariable, Vector2Variable, "
         "Vector3Variable)"},
        {"variable without value", [&](json& d) { variable(d, "GainCurrency").erase("value"); },
         "design.json: variables.GainCurrency.value: missing field"},
        {"int given as text", [&](json& d) { variable(d, "GainCurrency")["value"] = "100"; },
         "design.json: variables.GainCurrency.value: expected an integer, got \"100\""},
        {"int with a fraction", [&](json& d) { variable(d, "UnlockCost")["value"] = 1.5; },
         "design.json: variables.UnlockCost.value: expected an integer, got 1.5"},
        {"float given as bool", [&](json& d) { variable(d, "ScoreToCurrency")["value"] = true; },
         "design.json: variables.ScoreToCurrency.value: expected a number, got true"},
        {"string given as number", [&](json& d) { variable(d, "PolicyLink")["value"] = 3; },
         "design.json: variables.PolicyLink.value: expected a string, got 3"},
        {"bool given as number", [&](json& d) { variable(d, "Flag")["value"] = 1; },
         "design.json: variables.Flag.value: expected true or false, got 1"},
        {"unknown field in a variable", [&](json& d) { variable(d, "GainCurrency")["keys"] = json::array(); },
         "design.json: variables.GainCurrency.keys: unknown field"},
        {"curve with a value", [&](json& d) { variable(d, "ScoreToReward")["value"] = 1; },
         "design.json: variables.ScoreToReward.value: unknown field"},
        {"curve key of two numbers",
         [&](json& d) {
             // Replaces the key at time 0, second in the file, with the array [0, 1]. The message
             // says keys[1], the position in the file, although sorting by time would put this key
             // first.
             variable(d, "ScoreToReward")["keys"][1] = {0, 1};
         },
         "design.json: variables.ScoreToReward.keys[1]: expected 4 numbers [time, value, inTangent, "
         "outTangent], got 2"},
        {"curve key part not a number", [&](json& d) { variable(d, "ScoreToReward")["keys"][0][3] = "flat"; },
         "design.json: variables.ScoreToReward.keys[0][3]: expected a number, got \"flat\""},
        {"curve key not an array", [&](json& d) { variable(d, "ScoreToReward")["keys"][0] = 5; },
         "design.json: variables.ScoreToReward.keys[0]: expected an array, got 5"},
        {"curve without keys", [&](json& d) { variable(d, "ScoreToReward")["keys"] = json::array(); },
         "design.json: variables.ScoreToReward.keys: expected at least one key"},
        {"vector of the wrong size",
         [&](json& d) {
             // Still an array, so the type check passes and only the count fails: 2 numbers where
             // a Vector3Variable needs 3.
             variable(d, "Offset")["value"] = {1, 2};
         },
         "design.json: variables.Offset.value: expected 3 numbers [x, y, z], got 2"},
        {"vector not an array", [&](json& d) { variable(d, "Aim")["value"] = 1; },
         "design.json: variables.Aim.value: expected an array, got 1"},
        {"variable named like the setup", [&](json& d) { variable(d, "DesignSetup") = variable(d, "Flag"); },
         "design.json: variables.DesignSetup: the name \"DesignSetup\" is taken by another asset"},
        {"variable without a name", [&](json& d) { variable(d, "") = variable(d, "Flag"); },
         "design.json: variables: a variable needs a name"},
        {"unknown setup field", [](json& d) { d["DesignSetup"]["youtubeLink"] = "PolicyLink"; },
         "design.json: DesignSetup.youtubeLink: unknown field"},
        {"setup field left out", [](json& d) { d["DesignSetup"].erase("termsLink"); },
         "design.json: DesignSetup.termsLink: missing field"},
        {"setup field not a name", [](json& d) { d["DesignSetup"]["gainCurrency"] = 100; },
         "design.json: DesignSetup.gainCurrency: expected a string, got 100"},
        {"setup field naming a missing variable", [](json& d) { d["DesignSetup"]["gainCurrency"] = "Gain"; },
         "design.json: DesignSetup.gainCurrency: no variable named \"Gain\""},
        {"setup field naming a variable of another class",
         [](json& d) { d["DesignSetup"]["gainCurrency"] = "PolicyLink"; },
         "design.json: DesignSetup.gainCurrency: \"PolicyLink\" is a StringVariable, expected an "
         "IntVariable"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // Built anew for each case, so that one edit cannot leak into the next.
        json document = GoodDesign();
        c.edit(document);
        std::string error;
        CHECK_FALSE(LoadDesign(document, error));
        // Compares the whole text, so a second message or a changed path fails too.
        CHECK(error == c.message);
        // Holds as well for faults in DesignSetup, where the variables themselves are valid: none
        // of them may stay behind. A leftover would also make later cases fail with a name already
        // taken instead of their own message.
        CHECK(AssetDatabase::Count() == 0);
    }
}

TEST_CASE_FIXTURE(AssetScope, "text that is not JSON and a missing file are reported with the file name") {
    std::string error;
    // The text ends after 14 characters, where a value should follow, so the parser meets the end
    // at column 15. Only the start of the message is compared, which leaves the parser's own
    // wording open.
    CHECK_FALSE(DesignLoader::LoadText("{\"variables\": ", error));
    CHECK(error.starts_with("design.json: parse error at line 1, column 15"));

    // No design file is written into this folder, so Load has nothing to read.
    engine::resources_test::ContentFolder empty;
    CHECK_FALSE(DesignLoader::Load(error));
    // The same string still held the parse error, so an exact match shows that Load replaces the
    // text and does not append to it.
    CHECK(error == "design.json: cannot be read: No such file or directory");
    CHECK(AssetDatabase::Count() == 0);
}

TEST_CASE_FIXTURE(AssetScope, "loading never replaces assets that exist already") {
    // Takes one of the names GoodDesign uses, before anything is loaded.
    IntVariable* earlier = AssetDatabase::Add("GainCurrency", std::make_unique<IntVariable>());
    std::string error;
    CHECK_FALSE(LoadDesign(GoodDesign(), error));
    CHECK(error ==
          "design.json: variables.GainCurrency: the name \"GainCurrency\" is taken by another asset");
    // The other variables had free names, yet none of them was added: one clash refuses the whole
    // document.
    CHECK(AssetDatabase::Count() == 1);
    CHECK(AssetDatabase::Find<IntVariable>("GainCurrency") == earlier);

    // Destroys the asset that earlier points to, so that pointer must not be used below.
    AssetDatabase::Clear();
    REQUIRE(LoadDesign(GoodDesign(), error));
    // Taken from the first load and not written as a number, so that GoodDesign can gain variables
    // without a change here.
    std::size_t loaded = AssetDatabase::Count();
    CHECK_FALSE(LoadDesign(GoodDesign(), error));
    // By now every variable name is taken as well, but the message speaks of the setup, so an
    // existing DesignSetup is reported ahead of name clashes.
    CHECK(error == "design.json: not loaded twice: a DesignSetup asset exists already");
    CHECK(AssetDatabase::Count() == loaded);
}
