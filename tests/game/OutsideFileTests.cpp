// Files from outside that no loader may trust: JSON nested without end, and paths that are not
// regular files. Every loader answers with one error naming the file, and none of them blocks.
#include <doctest/doctest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ContentFolder.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/events/EventRegistry.h"
#include "src/core/save/SavableSet.h"
#include "src/feedback/FeedbackPlacementData.h"
#include "src/level/LevelLoader.h"
#include "tests/game/save/SaveFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::resources_test::ContentFolder;

namespace {

// Names the three level files that WriteLevels creates, so a failure comes from the replaced file
// and not from a missing one.
constexpr const char* Index = R"({"levels": ["a.json"], "bonus": "b.json", "finish": "f.json"})";
constexpr const char* Level = R"({"modules": [{}]})";

// The brackets are balanced: Nested(2) gives "[[]]". The text is valid JSON, which leaves its
// depth as the sole reason to refuse it.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A content folder with a whole level set, where the file named by replaced holds text instead.
void WriteLevels(const ContentFolder& content, const std::string& replaced, const std::string& text) {
    // A replaced name that matches none of the four, such as an empty one, writes the whole good
    // set.
    for (auto [name, good] :
         {std::pair{"levels.json", Index}, {"a.json", Level}, {"b.json", Level}, {"f.json", "{}"}})
        content.Write(std::string("levels/") + name, name == replaced ? text : good);
}

// For failing loads only: a load that succeeds fails the check here, before the caller compares
// the returned message.
std::string LoadLevels() {
    LevelSet set;
    std::string error;
    CHECK_FALSE(LevelLoader::LoadShipped(set, error));
    return error;
}

std::string LoadOverride(const std::filesystem::path& file) {
    LevelSet set;
    std::string error;
    CHECK_FALSE(LevelLoader::LoadOverride(file, set, error));
    return error;
}

std::string LoadDesign() {
    // Emptying the database first makes the count below prove that the failed load left no assets
    // behind.
    AssetDatabase::Clear();
    std::string error;
    CHECK_FALSE(DesignLoader::Load(error));
    CHECK(AssetDatabase::Count() == 0);
    return error;
}

// The one error the preference store logs while it opens the file; the store starts empty.
std::string OpenPrefs(const std::filesystem::path& file) {
    // The capture must exist before the store, because the error is logged while the store is
    // being constructed.
    LogCapture log;
    engine::PreferenceStore store(std::make_shared<engine::FilePrefsBackend>(file));
    CHECK(store.LoadStatus() == engine::PrefsBackend::LoadResult::Unreadable);
    CHECK(log.Count(LogLevel::Error) == 1);
    // The check above does not stop the test, so an empty log has to be handled before back() is
    // called.
    return log.Lines().empty() ? std::string() : log.Lines().back().text;
}

} // namespace

TEST_CASE("every loader of outside data refuses JSON nested deeper than 64 levels, naming the file") {
    // 100000 levels make a text of 200000 characters, far beyond the limit of 64, so a loader that
    // recursed once per level would risk running out of stack.
    const std::string deep = Nested(100000);
    struct Case {
        const char* loader;
        std::function<std::string(const ContentFolder&)> load;
        // A fragment to find in the error, not the whole text, since some errors carry a prefix or
        // a suffix such as the name of the kept copy.
        std::string message;
    };
    const Case cases[] = {
        {"level file",
         [&](const ContentFolder& c) {
             WriteLevels(c, "a.json", deep);
             return LoadLevels();
         },
         "levels/a.json: nested deeper than 64 levels"},
        {"level inside a field",
         [&](const ContentFolder& c) {
             // The depth sits inside a module's field here, so the limit has to hold for nested
             // values as well as for the top of the document.
             WriteLevels(c, "a.json", R"({"modules": [{"colorSequence": )" + deep + "}]}");
             return LoadLevels();
         },
         "levels/a.json: nested deeper than 64 levels"},
        {"levels list",
         [&](const ContentFolder& c) {
             WriteLevels(c, "levels.json", deep);
             return LoadLevels();
         },
         "levels/levels.json: nested deeper than 64 levels"},
        {"--levels file",
         [&](const ContentFolder& c) {
             c.Write("mine.json", deep);
             return LoadOverride(c.Root() / "mine.json");
         },
         "/mine.json: nested deeper than 64 levels"},
        {"design.json",
         [&](const ContentFolder& c) {
             c.Write("design.json", deep);
             return LoadDesign();
         },
         "design.json: nested deeper than 64 levels"},
        {"feedback.json",
         [&](const ContentFolder&) {
             std::string error;
             // Parse needs a clip lookup, but the text is refused for its depth, so an empty
             // handle is enough.
             auto noClip = [](std::string_view, std::string&) { return engine::AudioClipHandle(); };
             // Parse receives the text directly; the first argument is the name that the error
             // must repeat, and no file is written.
             CHECK_FALSE(FeedbackPlacementData::Parse("feedback.json", deep, noClip, error));
             return error;
         },
         "feedback.json: nested deeper than 64 levels"},
        {"prefs file",
         [&](const ContentFolder& c) {
             c.Write("prefs.json", deep);
             return OpenPrefs(c.Root() / "prefs.json");
         },
         "prefs.json: unreadable (nested deeper than 64 levels); kept it as "},
        {"saved document",
         [&](const ContentFolder&) {
             testing::SaveFixture saves;
             // The document is stored before the capture starts, so the count below covers just
             // what loading it logs.
             saves.Store().SetString("OutsideFileTests.Deep", deep);
             LogCapture log;
             SavableSet set("OutsideFileTests.Deep");
             CHECK(set.count() == 0);
             // The unreadable document survives unchanged under the key with ".corrupt" appended,
             // while the set itself starts empty.
             CHECK(saves.Document("OutsideFileTests.Deep.corrupt") == deep);
             CHECK(log.Count(LogLevel::Error) == 1);
             return log.Lines().empty() ? std::string() : log.Lines().back().text;
         },
         "cannot be read (nested deeper than 64 levels)"},
        {"script payload",
         [&](const ContentFolder&) {
             std::string error;
             // This loader reports a malformed payload under the event's name, so the expected
             // message mentions neither a file nor the depth.
             CHECK_FALSE(Nimbo::EventRegistry::RaiseFromJson("LevelStarted",
                                                             R"({"LevelIndex": )" + deep + "}", error));
             return error;
         },
         "the payload of LevelStarted must be a JSON object"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.loader);
        // A new folder for each case keeps a file written by one case from being found by the
        // next.
        ContentFolder content;
        const std::string error = c.load(content);
        CHECK(error.find(c.message) != std::string::npos);
        // The message has to stay short and must not quote the 200000 characters of input.
        CHECK(error.size() < 300);
    }
    // The database is global, so it is emptied for whichever test runs next.
    AssetDatabase::Clear();
}

TEST_CASE("every loader of outside data refuses a FIFO, a device or a folder at once, naming the file") {
    struct Case {
        const char* loader;
        std::function<std::string(const ContentFolder&)> load;
        std::string message;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // A loader that opened it in the ordinary way would hang the test instead of failing it.
    auto fifo = [](const ContentFolder& c, const std::string& relative) {
        std::filesystem::create_directories((c.Root() / relative).parent_path());
        // mkfifo fails when the path already exists, and REQUIRE then ends the test before a
        // loader runs against the wrong kind of file.
        REQUIRE(::mkfifo((c.Root() / relative).c_str(), 0600) == 0);
    };
    const Case cases[] = {
        {"level file",
         [&](const ContentFolder& c) {
             // The replacement text equals the normal content of b.json, so this writes a complete
             // good set; a.json is then removed to make room for the FIFO.
             WriteLevels(c, "b.json", Level);
             std::filesystem::remove(c.Root() / "levels/a.json");
             fifo(c, "levels/a.json");
             return LoadLevels();
         },
         "levels/a.json: cannot be read: not a regular file"},
        {"design.json",
         [&](const ContentFolder& c) {
             fifo(c, "design.json");
             return LoadDesign();
         },
         "design.json: cannot be read: not a regular file"},
        {"--levels FIFO",
         [&](const ContentFolder& c) {
             fifo(c, "mine.json");
             return LoadOverride(c.Root() / "mine.json");
         },
         "/mine.json: cannot be read: not a regular file"},
        {"--levels device", [&](const ContentFolder&) { return LoadOverride("/dev/null"); },
         "/dev/null: cannot be read: not a regular file"},
        {"--levels folder", [&](const ContentFolder& c) { return LoadOverride(c.Root()); },
         "/content: cannot be read: Is a directory"},
        {"prefs file",
         [&](const ContentFolder& c) {
             fifo(c, "prefs.json");
             return OpenPrefs(c.Root() / "prefs.json");
         },
         "prefs.json: unreadable (cannot be read: not a regular file); kept it as "},
    };
    for (const Case& c : cases) {
        CAPTURE(c.loader);
        ContentFolder content;
        CHECK(c.load(content).find(c.message) != std::string::npos);
    }
    AssetDatabase::Clear();
}

TEST_CASE("a level file that links outside the content folder is refused without a byte of its target") {
    ContentFolder content;
    // No file is called "", so all four files are written with good content.
    WriteLevels(content, "", "");
    // The text starts with X, which no JSON document can, so parsing it would give a different
    // error from the one expected below.
    content.WriteOutside("notes.txt", "Xsecret notes, not designer data");
    std::filesystem::remove(content.Root() / "levels/a.json");
    // The target is resolved from the link's own folder: two steps up from levels/ lead to the
    // parent of the content folder.
    std::filesystem::create_symlink("../../notes.txt", content.Root() / "levels/a.json");
    const std::string error = LoadLevels();
    // The whole message is compared, not a fragment, so text from the target appended to it would
    // fail the check.
    CHECK(error == "levels/a.json: refused: a link that leads outside the content folder");
}
