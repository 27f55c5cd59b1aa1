// The key-scramble tool: plain keys on standard input become the key asset; keys never appear in
// its output, and bad input leaves the previous asset untouched.
#include <doctest/doctest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunProcess.h"
#include "src/core/keys/KeyAssetFile.h"
#include "src/core/keys/KeyManager.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder for one test, removed with everything in it when the object goes. The tool's
// input and its asset both live here, so runs do not see each other's files.
struct ToolFolder {
    fs::path base;
    ToolFolder() {
        std::string pattern = (fs::temp_directory_path() / "stilt-keys-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs a writable
        // buffer, and base may only be set afterwards.
        REQUIRE(mkdtemp(pattern.data()) != nullptr);
        base = pattern;
    }
    ~ToolFolder() {
        // With an error code remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    // A copy would delete the same folder a second time, or while the other object still uses it.
    ToolFolder(const ToolFolder&) = delete;
    ToolFolder& operator=(const ToolFolder&) = delete;

    std::string Write(const char* name, const std::string& text) const {
        // Binary mode keeps "\r\n" and stray bytes exactly as the test wrote them. The temporary
        // stream closes at the end of the statement, so the file is complete when its path is
        // returned.
        std::ofstream(base / name, std::ios::binary) << text;
        return (base / name).string();
    }
    std::string Read(const char* name) const {
        std::ifstream file(base / name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The keys reach the tool as a file on its standard input, and the asset path is its only
    // argument.
    testing::ProcessResult Scramble(const std::string& input) const {
        return testing::RunProcess(STILT_KEY_SCRAMBLE_EXE, {(base / "KeyManager.json").string()},
                                   Write("keys.txt", input));
    }
};

const char* const SdkKey = "sdk-Zq81-secret";
// Holds two-byte and four-byte UTF-8 characters, so reading it back shows that the bytes survive
// unchanged.
const char* const UnitKey = "unit-Ünï-\xF0\x9F\x94\x91";

} // namespace

TEST_CASE("key-scramble writes the asset from standard input and never shows a key") {
    ToolFolder folder;
    // A comment, a blank line, a Windows line end and spaces around name and equals sign are all
    // to be accepted. The exact comparisons further down fail if any of the spacing or the "\r"
    // ends up in a key.
    const std::string input = std::string("# the ad network\n\nmediationSdkKey.key=") + SdkKey +
                              "\r\n  mediationRewardedKey.androidKey = " + UnitKey + "\n";
    testing::ProcessResult run = folder.Scramble(input);
    REQUIRE_MESSAGE(run.exitCode == 0, run.err);
    const std::string asset = folder.Read("KeyManager.json");
    // The asset is searched too: it must not hold a key in plain form either, although the keys
    // can be read back from it.
    for (const std::string& text : {run.out, run.err, asset}) {
        CHECK(text.find(SdkKey) == std::string::npos);
        CHECK(text.find(UnitKey) == std::string::npos);
    }
    CHECK(run.err.find("2 keys set") != std::string::npos);
    CHECK(run.err.find("not configured: localizationGameSheet.key") != std::string::npos);

    KeyManager keys;
    std::vector<std::string> problems;
    REQUIRE(KeyAssetFile::Read(asset, keys, problems));
    CHECK(problems.empty());
    CHECK(keys.MediationSdkKey().Key() == SdkKey);
    CHECK(keys.MediationRewardedKey().KeyFor(engine::RuntimePlatform::Android) == UnitKey);
    // Only the Android key was given for this entry, so asking for another platform gives an empty
    // key instead of borrowing that one.
    CHECK(keys.MediationRewardedKey().KeyFor(engine::RuntimePlatform::IOS).empty());
    CHECK(keys.AttributionKey().Key().empty());
}

TEST_CASE("key-scramble refuses bad input without echoing it, keeping the old asset") {
    struct Case {
        const char* what;
        std::string input;
        const char* message;
    };
    const Case cases[] = {
        {"no equals sign", std::string("mediationSdkKey.key ") + SdkKey + "\n",
         "line 1: expected name=value"},
        {"unknown name", std::string("\nmediationSdkKey=") + SdkKey + "\n", "line 2: unknown entry name"},
        {"a key pasted as the name", std::string(SdkKey) + "=x\n", "line 1: unknown entry name"},
        {"given twice", std::string("appStoreAppId.key=") + SdkKey + "\nappStoreAppId.key=" + SdkKey + "\n",
         "line 2: appStoreAppId.key is given twice"},
        {"not UTF-8", "attributionKey.key=abc\xC3\n", "line 1: the value of attributionKey.key is not UTF-8"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        ToolFolder folder;
        // Gives the failed run something to damage: the last check finds this text unchanged only
        // if the tool writes nothing before all input has passed.
        folder.Write("KeyManager.json", "previous asset");
        testing::ProcessResult run = folder.Scramble(c.input);
        CHECK(run.exitCode == 1);
        CHECK(run.err.find(c.message) != std::string::npos);
        CHECK(run.err.find(SdkKey) == std::string::npos);
        CHECK(run.out.empty());
        CHECK(folder.Read("KeyManager.json") == "previous asset");
    }
}

TEST_CASE("key-scramble takes no key on its command line") {
    ToolFolder folder;
    const std::string output = (folder.base / "KeyManager.json").string();
    // No argument, one too many, and a single one that looks like an option: the last must not be
    // taken for an output path. Wrong usage exits with 2, apart from the 1 for bad input.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {output, "mediationSdkKey.key=abc"}, {"--key=abc"}}) {
        testing::ProcessResult run =
            testing::RunProcess(STILT_KEY_SCRAMBLE_EXE, args, folder.Write("in", ""));
        CHECK(run.exitCode == 2);
        CHECK(run.err.find("usage: key-scramble OUTPUT < keys") != std::string::npos);
        // The rejected argument may hold a key, so the usage message must not repeat it.
        CHECK(run.err.find("abc") == std::string::npos);
        CHECK_FALSE(fs::exists(output));
    }
}
