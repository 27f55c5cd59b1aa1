/*
 * Exercises the file analytics sink, the logging attribution service and the global service slots
 * that game code reads. A sink is tested by appending records and reading the file back, and the
 * slots by swapping a service in, clearing it and resetting. The slots are global, so the case
 * that uses them resets first.
 */
#include <doctest/doctest.h>

#include <fstream>
#include <sstream>

#include "PlatformFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/services/FileAnalyticsSink.h"
#include "engine/platform/services/LogAttributionService.h"
#include "engine/platform/services/Services.h"

using namespace engine;
using platformtest::TempFolder;

namespace {

// Binary mode keeps line endings as written, so the comparisons are exact to the byte. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_CASE("the analytics file gets one line per record and keeps what earlier runs wrote") {
    TempFolder temp;
    auto path = temp.path / "analytics.jsonl";
    {
        // The inner scope closes the first sink before the second opens the same path, imitating
        // two runs of the game.
        FileAnalyticsSink first(path.string());
        CHECK(first.Append(R"({"event":"LevelStarted","LevelIndex":0})"));
    }
    FileAnalyticsSink second(path.string());
    CHECK(second.Append(R"({"event":"LevelFinished"})"));
    LogCapture log;
    // A line break inside a record would let it pass as two lines, the second one made up. A lone
    // carriage return is refused as well, and neither attempt writes anything.
    CHECK_FALSE(second.Append("{\"event\":\"A\"}\n{\"event\":\"Forged\"}"));
    CHECK_FALSE(second.Append("{\"event\":\"B\"}\r"));
    // Flushed per line: readable before the sink closes.
    CHECK(ReadFile(path) == "{\"event\":\"LevelStarted\",\"LevelIndex\":0}\n{\"event\":\"LevelFinished\"}\n");
    CHECK(log.Count(LogLevel::Warning) == 2);
}

TEST_CASE("an analytics file that cannot be opened is reported once") {
    TempFolder temp;
    // The parent folder does not exist and the sink does not create it. The capture begins after
    // construction, so the one counted error comes from the appends.
    FileAnalyticsSink sink((temp.path / "missing" / "analytics.jsonl").string());
    LogCapture log;
    CHECK_FALSE(sink.Append("{}"));
    CHECK_FALSE(sink.Append("{}"));
    CHECK(log.Count(LogLevel::Error) == 1);
}

TEST_CASE("the attribution stand-in never writes the developer key") {
    LogCapture log;
    LogAttributionService service;
    // Starting before Initialize has no effect, and a later Start still works.
    service.Start();
    CHECK_FALSE(service.isStarted());
    service.Initialize("s3cr3t-dev-key", "id123456");
    service.Start();
    CHECK(service.isStarted());
    CHECK(log.Contains("[AttributionService] initialized with a developer key for app id123456"));
    // Looks through all captured lines, not just the expected one, so the key cannot slip out in
    // another message.
    for (const LogLine& line : log.Lines())
        CHECK(line.text.find("s3cr3t") == std::string::npos);
}

TEST_CASE("every service slot starts with a stand-in and falls back to one") {
    Services::Reset();
    TempFolder temp;
    auto path = temp.path / "analytics.jsonl";
    Services::SetAnalytics(std::make_unique<FileAnalyticsSink>(path.string()));
    CHECK(Services::Analytics().Append("{}"));
    CHECK(ReadFile(path) == "{}\n");
    // A null pointer brings the default sink back instead of leaving the slot empty. It accepts
    // the record, yet the file still holds its single line.
    Services::SetAnalytics(nullptr);
    CHECK(Services::Analytics().Append("{}"));
    CHECK(ReadFile(path) == "{}\n");

    // The review stand-in keeps the rule that each launch needs its own preparation.
    IReviewService& review = Services::Review();
    CHECK_FALSE(review.LaunchReview());
    // One preparation is good for one launch, so the launch after the successful one fails again.
    CHECK(review.PrepareReview());
    CHECK(review.LaunchReview());
    CHECK_FALSE(review.LaunchReview());

    ISocialService& social = Services::Social();
    CHECK_FALSE(social.isInitialized());
    social.Initialize();
    CHECK(social.isInitialized());
    Services::Reset();
    // Looked up again rather than through social, because a reference taken before the reset must
    // not be relied on after it.
    CHECK_FALSE(Services::Social().isInitialized());
}
