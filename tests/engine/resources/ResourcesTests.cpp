/*
 * Checks how Resources turns names below a content folder into text, and which names it turns
 * away. Each test builds a ContentFolder on disk, asks for files by relative path and compares the
 * answer with what was written. LoadText and LoadAllText report failures to the log, so tests open
 * a LogCapture and count the Error lines, while ReadText hands its error back as a string. A
 * capture is opened just before the calls it should judge, so that its counts belong to them
 * alone.
 */
#include "engine/core/Log.h"
#include "engine/resources/FileText.h"
#include "engine/resources/Resources.h"

#include "ContentFolder.h"

#include <doctest/doctest.h>

using namespace engine;
using resources_test::ContentFolder;

TEST_CASE("Resources: LoadAllText returns every visible file of a folder, by name, and nothing below it") {
    ContentFolder content;
    // Written out of name order, so the sorted result below cannot come from the order of
    // creation.
    content.Write("Localization/fr.tsv", "key\tFrench\n");
    content.Write("Localization/en.tsv", "key\tEnglish\n");
    content.Write("Localization/de.txt", "");
    content.Write("Localization/.hidden.tsv", "editor swap file");
    content.Write("Localization/old/es.tsv", "nested");

    LogCapture log;
    std::vector<TextAsset> all = Resources::LoadAllText("Localization");
    // Five files are written and three count: the dot file and the one in old/ are left out, while
    // the empty de.txt stays in with empty text. Names come back without folder or extension.
    REQUIRE(all.size() == 3);
    CHECK(all[0].Name == "de");
    CHECK(all[0].Text.empty());
    CHECK(all[1].Name == "en");
    CHECK(all[1].Text == "key\tEnglish\n");
    CHECK(all[2].Name == "fr");
    CHECK(log.Lines().empty());

    std::vector<TextAsset> tables = Resources::LoadAllText("Localization", ".tsv");
    REQUIRE(tables.size() == 2);
    CHECK(tables[0].Name == "en");
    CHECK(tables[1].Name == "fr");
}

TEST_CASE("Resources: LoadAllText of a missing folder is empty and reported") {
    ContentFolder content;
    LogCapture log;
    CHECK(Resources::LoadAllText("nothing-here").empty());
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains(LogLevel::Error, "nothing-here"));
}

TEST_CASE("Resources: LoadText reads a file below the root byte for byte") {
    ContentFolder content;
    // The length is passed because the literal holds a NUL: 7 bytes of JSON, 2 for CR LF, 1 for
    // the NUL and 4 for the tail make 14. Without it the string would end after 9 bytes.
    const std::string bytes = std::string("{\"a\":1}\r\n\0tail", 14);
    content.Write("levels/level01.json", bytes);
    CHECK(Resources::LoadText("levels/level01.json") == bytes);
    CHECK(Resources::LoadText("./levels/level01.json") == bytes);

    LogCapture log;
    CHECK_FALSE(Resources::LoadText("levels/missing.json"));
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains(LogLevel::Error, "[Resources] levels/missing.json"));
}

TEST_CASE("Resources: a file longer than 64 MiB is refused before it is read, naming the file") {
    ContentFolder content;
    content.Write("levels/huge.json", "[");
    // Sparse: claims the length without taking the disk.
    std::filesystem::resize_file(content.Root() / "levels/huge.json", MaxFileBytes + 1);
    std::string text, error;
    CHECK_FALSE(Resources::ReadText("levels/huge.json", text, error));
    CHECK(error == "levels/huge.json: cannot be read: longer than 64 MiB");
    // Exactly the limit still reads.
    std::filesystem::resize_file(content.Root() / "levels/huge.json", MaxFileBytes);
    CHECK(Resources::ReadText("levels/huge.json", text, error));
    CHECK(text.size() == MaxFileBytes);
}

TEST_CASE("Resources: paths that could leave the content root are refused and reported") {
    ContentFolder content;
    content.Write("levels/level01.json", "{}");
    const std::string outside = (content.Root().parent_path() / "secret.txt").string();
    // The last entry needs its length of 36 so that the NUL after level01.json and the climb
    // behind it reach the loader. Cut at the NUL, it would name a file that exists.
    const std::string paths[] = {
        "../secret.txt",
        "levels/../../secret.txt",
        "levels/../level01.json", // would stay inside, but ".." is never resolved
        outside,
        "/etc/passwd",
        "..",
        "",
        "levels\\..\\..\\secret.txt",
        std::string("levels/level01.json\0../../secret.txt", 36),
    };
    for (const std::string& path : paths) {
        CAPTURE(path);
        // A fresh capture for each path, so that one silent refusal cannot be hidden by two
        // reports for another path.
        LogCapture log;
        CHECK_FALSE(Resources::LoadText(path));
        CHECK(log.Count(LogLevel::Error) == 1);
        CHECK(log.Contains(LogLevel::Error, "refused"));
    }
    LogCapture log;
    CHECK(Resources::LoadAllText("..").empty());
    // Even the root itself is refused when it is given as an absolute path: the form of the path
    // decides, not where it leads.
    CHECK(Resources::LoadAllText(content.Root().string()).empty());
    CHECK(log.Count(LogLevel::Error) == 2);
}

TEST_CASE("Resources: dots inside a name are not a \"..\" part") {
    ContentFolder content;
    content.Write("a..b/c..json", "dots inside names are fine");
    CHECK(Resources::LoadText("a..b/c..json") == "dots inside names are fine");
}

TEST_CASE("Resources: a symlink may point within the content folder, never outside it, and nothing of an "
          "outside file is echoed") {
    ContentFolder content;
    const std::string secret = "SECRET-OUTSIDE-BYTES";
    content.WriteOutside("private.txt", secret);
    content.Write("design.json", "{}");
    content.Write("Localization/en.tsv", "key\tEnglish\n");
    const auto outside = content.Root().parent_path() / "private.txt";
    std::filesystem::create_directories(content.Root() / "levels");
    std::filesystem::create_symlink("../design.json", content.Root() / "levels/inside.json");
    std::filesystem::create_symlink(outside, content.Root() / "levels/absolute.json");
    std::filesystem::create_symlink("../../private.txt", content.Root() / "levels/relative.json");
    // A relative link is resolved from the folder that holds it, so "../.." in levels is the
    // parent of the content root. That makes levels/up/private.txt reach the outside file with no
    // ".." in the requested path.
    std::filesystem::create_symlink("../..", content.Root() / "levels/up");
    std::filesystem::create_symlink(content.Root().parent_path(), content.Root() / "elsewhere");
    std::filesystem::create_symlink(outside, content.Root() / "Localization/fr.tsv");

    CHECK(Resources::LoadText("levels/inside.json") == "{}");
    for (const char* path :
         {"levels/absolute.json", "levels/relative.json", "levels/up/private.txt", "elsewhere/private.txt"}) {
        CAPTURE(path);
        std::string text, error;
        CHECK_FALSE(Resources::ReadText(path, text, error));
        CHECK(error == std::string(path) + ": refused: a link that leads outside the content folder");
        CHECK(text.empty());
    }

    LogCapture log;
    std::vector<TextAsset> tables = Resources::LoadAllText("Localization", ".tsv");
    REQUIRE(tables.size() == 1);
    CHECK(tables[0].Name == "en");
    CHECK(Resources::LoadAllText("elsewhere").empty());
    // One error for fr.tsv and one for the linked folder. A refused file costs the caller only
    // that file, so en.tsv is still returned.
    CHECK(log.Count(LogLevel::Error) == 2);
    CHECK(log.Contains(LogLevel::Error, "fr.tsv: refused: a link that leads outside the content folder"));
    CHECK(log.Contains(LogLevel::Error, "elsewhere: refused: a link that leads outside the content folder"));
    for (const LogLine& line : log.Lines())
        CHECK(line.text.find(secret) == std::string::npos);
}
