#include <doctest/doctest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/services/CollectorAnalyticsSink.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A collector behind the transport interface: answers with the status it is given, or holds every
// request until it is cancelled (`hang`).
struct FakeTransport : IHttpTransport {
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        int status = 200;
        bool hang = false;
        int posts = 0;
        bool sawCancel = false;
        std::vector<std::string> ids;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    HttpResponse Post(const HttpRequest& request) override {
        std::unique_lock lock(shared->mutex);
        ++shared->posts;
        shared->changed.notify_all();
        while (shared->hang) {
            if (request.cancel && request.cancel->load()) {
                shared->sawCancel = true;
                return {0, "cancelled"};
            }
            shared->changed.wait_for(lock, std::chrono::milliseconds(5));
        }
        if (shared->status == 200)
            for (const auto& record : nlohmann::json::parse(request.body))
                shared->ids.push_back(record["id"]);
        shared->changed.notify_all();
        return {shared->status, {}};
    }
};

struct SinkFixture {
    fs::path dir = fs::temp_directory_path() / ("stilt-collector-" + std::to_string(getpid()));
    std::string queuePath = (dir / "analytics-queue.jsonl").string();
    FakeTransport* transport = nullptr;
    std::shared_ptr<FakeTransport::Shared> shared;

    SinkFixture() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SinkFixture() { fs::remove_all(dir); }

    std::unique_ptr<CollectorAnalyticsSink> MakeSink(double retrySeconds = 0.01) {
        auto fake = std::make_unique<FakeTransport>();
        transport = fake.get();
        if (shared)
            fake->shared = shared;
        else
            shared = fake->shared;
        std::string error;
        auto url = CollectorUrl::Parse("http://collector.test/in?key=s3cret", error);
        CollectorAnalyticsSink::Settings settings;
        settings.gatherSeconds = 0;
        settings.firstRetrySeconds = retrySeconds;
        settings.longestRetrySeconds = retrySeconds * 4;
        settings.drainSeconds = 0.5;
        return std::make_unique<CollectorAnalyticsSink>(*url, queuePath, std::move(fake), settings);
    }
    template <class Condition> bool WaitFor(Condition condition, double seconds = 10) {
        std::unique_lock lock(shared->mutex);
        return shared->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                        [&] { return condition(*shared); });
    }
};

std::string Record(int n) {
    return R"({"id":"r-)" + std::to_string(n) + R"(","event":"LevelStarted","parameters":{}})";
}

std::vector<std::string> Expected(int count) {
    std::vector<std::string> ids;
    for (int n = 1; n <= count; ++n)
        ids.push_back("r-" + std::to_string(n));
    return ids;
}

} // namespace

TEST_CASE("the collector sink posts every record once, in order, and empties its queue") {
    SinkFixture fixture;
    auto sink = fixture.MakeSink();
    for (int n = 1; n <= 250; ++n)
        REQUIRE(sink->Append(Record(n)));
    REQUIRE(fixture.WaitFor([](auto& s) { return s.ids.size() >= 250; }));
    sink.reset();
    CHECK(fixture.shared->ids == Expected(250));
    // Batches of at most a hundred records.
    CHECK(fixture.shared->posts >= 3);
    CHECK(fs::file_size(fixture.queuePath) == 0);
}

TEST_CASE("a collector that answers 500 gets the records again later, each once, and is reported once "
          "without its key") {
    SinkFixture fixture;
    LogCapture log;
    auto sink = fixture.MakeSink();
    fixture.shared->status = 500;
    for (int n = 1; n <= 5; ++n)
        REQUIRE(sink->Append(Record(n)));
    REQUIRE(fixture.WaitFor([](auto& s) { return s.posts >= 4; }));
    CHECK(fixture.shared->ids.empty());
    CHECK(sink->pendingBytes() > 0);
    // The worker's words reach the log from the game's thread, with the next record.
    REQUIRE(sink->Append(Record(6)));
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains(LogLevel::Warning, "http://collector.test/in"));
    CHECK_FALSE(log.Contains("s3cret"));
    {
        std::lock_guard lock(fixture.shared->mutex);
        fixture.shared->status = 200;
    }
    REQUIRE(fixture.WaitFor([](auto& s) { return s.ids.size() >= 6; }));
    sink.reset();
    CHECK(fixture.shared->ids == Expected(6));
    CHECK(log.Contains(LogLevel::Info, "takes records again"));
}

TEST_CASE("records a closed sink could not send go out from the next one, each once") {
    SinkFixture fixture;
    auto sink = fixture.MakeSink(60);
    fixture.shared->status = 503;
    for (int n = 1; n <= 4; ++n)
        REQUIRE(sink->Append(Record(n)));
    REQUIRE(fixture.WaitFor([](auto& s) { return s.posts >= 1; }));
    // In its wait before the next try: closing does not wait it out.
    sink.reset();
    CHECK(fixture.shared->ids.empty());
    fixture.shared->status = 200;
    sink = fixture.MakeSink();
    REQUIRE(sink->Append(Record(5)));
    REQUIRE(fixture.WaitFor([](auto& s) { return s.ids.size() >= 5; }));
    sink.reset();
    CHECK(fixture.shared->ids == Expected(5));
}

TEST_CASE(
    "a collector that hangs never holds the game: records are taken at once and closing ends the request") {
    SinkFixture fixture;
    auto sink = fixture.MakeSink();
    fixture.shared->hang = true;
    REQUIRE(sink->Append(Record(1)));
    REQUIRE(fixture.WaitFor([](auto& s) { return s.posts >= 1; }));
    // The worker sits in the hanging request: the game's appends still return, all of them.
    for (int n = 2; n <= 500; ++n)
        REQUIRE(sink->Append(Record(n)));
    CHECK(fixture.shared->posts == 1);
    sink.reset();
    CHECK(fixture.shared->sawCancel);
    // Nothing was taken, so everything is still queued for the next run.
    fixture.shared->hang = false;
    sink = fixture.MakeSink();
    REQUIRE(fixture.WaitFor([](auto& s) { return s.ids.size() >= 500; }));
    sink.reset();
    CHECK(fixture.shared->ids == Expected(500));
}
