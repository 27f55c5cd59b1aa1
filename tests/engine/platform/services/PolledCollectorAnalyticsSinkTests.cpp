// The collector sink of the web build, without a browser: a store standing in for localStorage,
// a transport whose requests the test answers, and a clock the test moves.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/services/PolledCollectorAnalyticsSink.h"

using namespace engine;

namespace {

struct MemoryStore : IAnalyticsQueueStore {
    struct Shared {
        std::string text;
        bool full = false;
        int saves = 0;
    };
    std::shared_ptr<Shared> shared;
    explicit MemoryStore(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
    bool Load(std::string& text, std::string&) override {
        text = shared->text;
        return true;
    }
    bool Save(std::string_view text, std::string& error) override {
        if (shared->full) return error = "memory store: full", false;
        shared->text.assign(text);
        ++shared->saves;
        return true;
    }
    std::string Description() const override { return "the memory store"; }
};

// Requests wait until the test answers them.
struct HeldTransport : IAsyncHttpTransport {
    struct Shared {
        std::vector<std::vector<std::string>> bodies; // the ids of every post
        bool running = false;
        bool answered = false;
        HttpResponse answer;
    };
    std::shared_ptr<Shared> shared;
    explicit HeldTransport(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
    bool Start(const HttpRequest& request, HttpResponse&) override {
        REQUIRE_FALSE(shared->running);
        std::vector<std::string> ids;
        for (const auto& record : nlohmann::json::parse(request.body))
            ids.push_back(record["id"]);
        shared->bodies.push_back(ids);
        shared->running = true;
        shared->answered = false;
        return true;
    }
    bool Poll(HttpResponse& response) override {
        if (!shared->answered) return false;
        shared->running = false;
        shared->answered = false;
        response = shared->answer;
        return true;
    }
};

std::string Record(int n) {
    return R"({"id":"s-)" + std::to_string(n) + R"(","event":"LevelStarted","parameters":{}})";
}

std::vector<std::string> Ids(int from, int to) {
    std::vector<std::string> ids;
    for (int n = from; n <= to; ++n)
        ids.push_back("s-" + std::to_string(n));
    return ids;
}

struct PolledFixture {
    std::shared_ptr<MemoryStore::Shared> store = std::make_shared<MemoryStore::Shared>();
    std::shared_ptr<HeldTransport::Shared> collector = std::make_shared<HeldTransport::Shared>();
    PolledCollectorAnalyticsSink::Settings settings;
    double now = 100;

    PolledFixture() {
        settings.batchRecords = 3;
        settings.queueBytes = 4096;
    }
    // A page start: a new sink on the same storage.
    std::unique_ptr<PolledCollectorAnalyticsSink> Start() {
        std::string error;
        auto url = CollectorUrl::Parse("https://user:pw@collector.test/in?key=s3cret", error);
        return std::make_unique<PolledCollectorAnalyticsSink>(
            *url, std::make_unique<MemoryStore>(store), std::make_unique<HeldTransport>(collector), settings);
    }
    void Pump(PolledCollectorAnalyticsSink& sink, double seconds = 0.25) {
        now += seconds;
        sink.Pump(now);
    }
    void Answer(PolledCollectorAnalyticsSink& sink, int status) {
        REQUIRE(collector->running);
        collector->answer = {status, status ? "" : "no answer"};
        collector->answered = true;
        Pump(sink, 0.01);
    }
};

} // namespace

TEST_CASE_FIXTURE(PolledFixture, "records are kept in the store at once and leave it when the collector took "
                                 "them, in batches, in order") {
    auto sink = Start();
    for (int n = 1; n <= 4; ++n)
        REQUIRE(sink->Append(Record(n)));
    CHECK(store->text == Record(1) + "\n" + Record(2) + "\n" + Record(3) + "\n" + Record(4) + "\n");
    // Gathered a moment first, then one post that the frames do not wait for.
    sink->Pump(now);
    CHECK(collector->bodies.empty());
    Pump(*sink);
    REQUIRE(collector->bodies.size() == 1);
    CHECK(collector->bodies[0] == Ids(1, 3));
    // Taken while the request runs: it waits behind the batch.
    REQUIRE(sink->Append(Record(5)));
    for (int frame = 0; frame < 5; ++frame)
        Pump(*sink);
    CHECK(collector->bodies.size() == 1);
    Answer(*sink, 204);
    CHECK(store->text == Record(4) + "\n" + Record(5) + "\n");
    Pump(*sink);
    Pump(*sink);
    REQUIRE(collector->bodies.size() == 2);
    CHECK(collector->bodies[1] == Ids(4, 5));
    Answer(*sink, 200);
    CHECK(store->text.empty());
    CHECK(sink->deliveredRecords() == 5);
    // Nothing queued: the frames ask nothing of the transport.
    for (int frame = 0; frame < 10; ++frame)
        Pump(*sink);
    CHECK(collector->bodies.size() == 2);
}

TEST_CASE_FIXTURE(PolledFixture, "a reload sends what the last page left, each record once, also when the "
                                 "page closed during a post") {
    auto sink = Start();
    for (int n = 1; n <= 2; ++n)
        REQUIRE(sink->Append(Record(n)));
    Pump(*sink);
    Pump(*sink);
    REQUIRE(collector->running);
    // The page goes away before the answer: the records are still in the store.
    sink.reset();
    collector->running = false;
    LogCapture log;
    sink = Start();
    CHECK(log.Contains(LogLevel::Info, "2 record(s) an earlier visit left in the memory store go to "
                                       "https://collector.test/in first"));
    REQUIRE(sink->Append(Record(3)));
    Pump(*sink);
    Pump(*sink);
    REQUIRE(collector->bodies.size() == 2);
    CHECK(collector->bodies[1] == Ids(1, 3));
    Answer(*sink, 200);
    CHECK(store->text.empty());
    // The next page finds nothing to send again.
    sink = Start();
    Pump(*sink);
    Pump(*sink);
    CHECK(collector->bodies.size() == 2);
    CHECK_FALSE(log.Contains("s3cret"));
    CHECK_FALSE(log.Contains("pw@"));
}

TEST_CASE_FIXTURE(PolledFixture,
                  "a failing collector is retried with doubling waits, reported once without its "
                  "secrets, and loses nothing") {
    settings.firstRetrySeconds = 1;
    settings.longestRetrySeconds = 4;
    auto sink = Start();
    LogCapture log;
    REQUIRE(sink->Append(Record(1)));
    Pump(*sink);
    Pump(*sink);
    struct Failure {
        int status;
        double wait;
    };
    // 503, no answer, 500, 302 (a redirect is no 2xx), 500: waits of 1, 2, 4, 4, 4 seconds.
    for (Failure failure :
         {Failure{503, 1}, Failure{0, 2}, Failure{500, 4}, Failure{302, 4}, Failure{500, 4}}) {
        CAPTURE(failure.status);
        const std::size_t posts = collector->bodies.size();
        Answer(*sink, failure.status);
        Pump(*sink, failure.wait - 0.1);
        CHECK(collector->bodies.size() == posts);
        Pump(*sink, 0.2);
        Pump(*sink);
        CHECK(collector->bodies.size() == posts + 1);
    }
    CHECK(sink->failedPosts() == 5);
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains(LogLevel::Warning,
                       "[PolledCollectorAnalyticsSink] the collector at https://collector.test/in "
                       "did not take the records (HTTP 503)"));
    CHECK_FALSE(log.Contains("s3cret"));
    CHECK_FALSE(log.Contains("user:pw"));
    Answer(*sink, 200);
    CHECK(log.Contains(LogLevel::Info, "takes records again"));
    CHECK(store->text.empty());
    for (const auto& body : collector->bodies)
        CHECK(body == Ids(1, 1));
    // A success starts the waits afresh.
    REQUIRE(sink->Append(Record(2)));
    Pump(*sink);
    Pump(*sink);
    Answer(*sink, 500);
    Pump(*sink, 1.1);
    Pump(*sink);
    CHECK(collector->bodies.back() == Ids(2, 2));
}

TEST_CASE_FIXTURE(PolledFixture,
                  "the queue refuses what it cannot send or keep, and never crowds the saves out") {
    LogCapture log;
    // Left by hand or by an older page: lines without an id are dropped, the records stay.
    store->text = "garbage\n" + Record(1) + "\n{\"event\":\"x\"}\n" + Record(2);
    auto sink = Start();
    CHECK(log.Contains(LogLevel::Warning, "2 line(s) of the memory store are no record: dropped"));
    CHECK(store->text == Record(1) + "\n" + Record(2) + "\n");
    CHECK_FALSE(sink->Append(Record(3) + "\n" + Record(4)));
    CHECK_FALSE(sink->Append("{\"event\":\"no id\"}"));
    CHECK_FALSE(sink->Append(""));

    // Full: new records are refused (said once) until the collector takes some.
    settings.queueBytes = 3 * (Record(1).size() + 1);
    sink = Start();
    REQUIRE(sink->Append(Record(3)));
    log.Clear();
    CHECK_FALSE(sink->Append(Record(4)));
    CHECK_FALSE(sink->Append(Record(5)));
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains(LogLevel::Warning, "is full"));
    Pump(*sink);
    Pump(*sink);
    Answer(*sink, 200);
    CHECK(sink->Append(Record(6)));
    CHECK(store->text == Record(6) + "\n");

    // The store itself is full: the record still goes while the page lives, and that is said once.
    log.Clear();
    store->full = true;
    REQUIRE(sink->Append(Record(7)));
    REQUIRE(sink->Append(Record(8)));
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains(LogLevel::Warning, "memory store: full"));
    Pump(*sink);
    Pump(*sink);
    CHECK(collector->bodies.back() == Ids(6, 8));
}
