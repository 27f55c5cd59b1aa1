/*
 * Checks how DataAssets registers, loads, caches and reports JSON-backed objects, using real files
 * in a throwaway content folder. A typical test writes a file, registers a loader for its path and
 * calls Get, which runs the loader on first use. The loader counts its calls in `loads`, so a test
 * can tell a cached answer from a fresh load. Registrations and that counter are shared between
 * tests, so each test, or each table case, opens its own AssetScope first.
 */
#include "engine/core/Log.h"
#include "engine/resources/DataAssets.h"
#include "engine/resources/JsonRead.h"

#include "ContentFolder.h"

#include <doctest/doctest.h>

#include <stdexcept>

using namespace engine;
using resources_test::ContentFolder;

namespace {

struct Speeds {
    float Run = 0.0f;
    int Lanes = 0;
};

// Never registered in these tests, so that Get can be asked for a class it has no loader for.
struct Unregistered {};

int loads = 0;

// Follows the loader contract: an object on success, or null with the reason in `error`. The call
// is counted before parsing, so failed loads count too.
std::unique_ptr<Speeds> LoadSpeeds(std::string_view text, std::string& error) {
    ++loads;
    std::optional<nlohmann::json> document = JsonReader::Parse("speeds.json", text, error);
    if (!document) return nullptr;
    auto speeds = std::make_unique<Speeds>();
    JsonReader reader("speeds.json", *document);
    reader.Float("run", speeds->Run);
    reader.Int("lanes", speeds->Lanes);
    // One check after all the reads is enough, because the reader keeps its first error and
    // refuses later reads.
    if (reader.Ok()) return speeds;
    error = reader.Error();
    return nullptr;
}

// Starts and ends with no registrations, so tests cannot see each other's assets.
struct AssetScope : ContentFolder {
    AssetScope() {
        DataAssets::Clear();
        loads = 0;
    }
    // Runs before the ContentFolder base is destroyed, so the registrations are gone before the
    // content root is restored and the folder deleted.
    ~AssetScope() { DataAssets::Clear(); }
};

} // namespace

TEST_CASE("DataAssets: Get loads the registered file once and keeps the instance until unloaded") {
    AssetScope scope;
    scope.Write("tuning/speeds.json", R"({"run": 7.5, "lanes": 3})");
    DataAssets::Register<Speeds>("tuning/speeds.json", LoadSpeeds);
    CHECK(DataAssets::IsRegistered<Speeds>());

    const Speeds* first = DataAssets::Get<Speeds>();
    REQUIRE(first);
    CHECK(first->Run == 7.5f);
    CHECK(first->Lanes == 3);
    // Changes the file on disk without telling DataAssets. The same pointer and an unchanged count
    // show that Get does not read it again.
    scope.Write("tuning/speeds.json", R"({"run": 9, "lanes": 4})");
    CHECK(DataAssets::Get<Speeds>() == first);
    CHECK(loads == 1);

    // Drops the instance but keeps the registration, so the next Get reads the changed file.
    // `first` is not used after this point.
    DataAssets::Unload();
    const Speeds* reloaded = DataAssets::Get<Speeds>();
    REQUIRE(reloaded);
    CHECK(reloaded->Lanes == 4);
    CHECK(loads == 2);
}

TEST_CASE("DataAssets: a bad file is reported once with the file and the problem, and Get stays null") {
    struct Case {
        const char* name;
        const char* path;
        const char* text; // nullptr: no file
        DataAssets::Loader<Speeds> loader;
        const char* error;
    };
    const Case cases[] = {
        {"missing file", "speeds.json", nullptr, LoadSpeeds, "[DataAssets] speeds.json: cannot be read: "},
        {"not JSON", "speeds.json", "{run", LoadSpeeds, "[DataAssets] speeds.json: parse error at line 1"},
        {"bad field", "speeds.json", R"({"run": 1, "lanes": 1.5})", LoadSpeeds,
         "[DataAssets] speeds.json: lanes: expected an integer, got 1.5"},
        {"loader throws", "speeds.json", "{}",
         [](std::string_view, std::string&) -> std::unique_ptr<Speeds> { throw std::runtime_error("boom"); },
         "[DataAssets] speeds.json: boom"},
        {"loader gives no reason", "speeds.json", "{}",
         [](std::string_view, std::string&) { return std::unique_ptr<Speeds>(); },
         "[DataAssets] speeds.json: the loader rejected it"},
        {"path outside the content", "../speeds.json", "{}", LoadSpeeds,
         "[DataAssets] ../speeds.json: refused"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        AssetScope scope;
        if (c.text) scope.Write("speeds.json", c.text);
        // A valid file just outside the root. For "../speeds.json" it means the failure has to
        // come from refusing the path, not from finding nothing there.
        scope.WriteOutside("speeds.json", R"({"run": 1, "lanes": 1})");
        DataAssets::Register<Speeds>(c.path, c.loader);

        LogCapture log;
        CHECK(DataAssets::Get<Speeds>() == nullptr);
        // The second call must neither log again nor run the loader again: a failure is remembered
        // like a success.
        CHECK(DataAssets::Get<Speeds>() == nullptr);
        REQUIRE(log.Lines().size() == 1);
        CHECK(log.Lines()[0].level == LogLevel::Error);
        // Compares just the start, since some messages end in text from the system or the JSON
        // library.
        CHECK(log.Lines()[0].text.starts_with(c.error));
        // At most one, not exactly one: the lambda loaders do not touch the counter.
        CHECK(loads <= 1);
    }
}

TEST_CASE("DataAssets: a class nobody registered gets null and one error") {
    AssetScope scope;
    LogCapture log;
    CHECK_FALSE(DataAssets::IsRegistered<Unregistered>());
    CHECK(DataAssets::Get<Unregistered>() == nullptr);
    CHECK(DataAssets::Get<Unregistered>() == nullptr);
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains(LogLevel::Error, "no data asset is registered"));
}

TEST_CASE("DataAssets: registering again replaces the file and forgets the loaded instance") {
    AssetScope scope;
    scope.Write("a.json", R"({"run": 1, "lanes": 1})");
    scope.Write("b.json", R"({"run": 2, "lanes": 2})");
    DataAssets::Register<Speeds>("a.json", LoadSpeeds);
    REQUIRE(DataAssets::Get<Speeds>());
    CHECK(DataAssets::Get<Speeds>()->Lanes == 1);
    // Registers over the loaded instance with no Unload between, so the next Get must come from
    // b.json.
    DataAssets::Register<Speeds>("b.json", LoadSpeeds);
    REQUIRE(DataAssets::Get<Speeds>());
    CHECK(DataAssets::Get<Speeds>()->Lanes == 2);

    // Unlike Unload, this removes the registration itself.
    DataAssets::Clear();
    CHECK_FALSE(DataAssets::IsRegistered<Speeds>());
}
