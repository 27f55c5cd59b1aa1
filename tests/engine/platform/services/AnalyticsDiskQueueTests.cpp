#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/services/AnalyticsDiskQueue.h"

using engine::AnalyticsDiskQueue;
namespace fs = std::filesystem;

namespace {

struct QueueFolder {
    fs::path dir = fs::temp_directory_path() / ("stilt-queue-" + std::to_string(getpid()));
    std::string path = (dir / "analytics-queue.jsonl").string();
    QueueFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~QueueFolder() { fs::remove_all(dir); }
};

std::string Record(int n) {
    return R"({"id":"s-)" + std::to_string(n) + R"(","event":"LevelStarted","parameters":{}})";
}

void AppendRecords(AnalyticsDiskQueue& queue, int from, int to) {
    for (int n = from; n <= to; ++n)
        REQUIRE(queue.Append(Record(n)));
}

// The ids a batch would send.
std::vector<std::string> Ids(const AnalyticsDiskQueue::Batch& batch) {
    std::vector<std::string> ids;
    for (const auto& record : nlohmann::json::parse(batch.body))
        ids.push_back(record["id"]);
    return ids;
}

void Open(AnalyticsDiskQueue& queue) {
    std::string error;
    REQUIRE_MESSAGE(queue.Open(error), error);
}

} // namespace

TEST_CASE("queued records go out in order in bounded batches and never again once acknowledged, also after a "
          "restart") {
    QueueFolder folder;
    {
        AnalyticsDiskQueue queue(folder.path);
        Open(queue);
        AppendRecords(queue, 1, 5);
        AnalyticsDiskQueue::Batch batch;
        REQUIRE(queue.NextBatch(batch, 2, 1 << 20));
        CHECK(Ids(batch) == std::vector<std::string>{"s-1", "s-2"});
        // Not acknowledged: the same records again.
        REQUIRE(queue.NextBatch(batch, 2, 1 << 20));
        CHECK(Ids(batch) == std::vector<std::string>{"s-1", "s-2"});
        std::string error;
        REQUIRE(queue.Acknowledge(batch, error));
        REQUIRE(queue.NextBatch(batch, 10, 1 << 20));
        CHECK(Ids(batch) == std::vector<std::string>{"s-3", "s-4", "s-5"});
    }
    // The process went away before s-3..s-5 were acknowledged: they are what the next run sends.
    AnalyticsDiskQueue again(folder.path);
    Open(again);
    AnalyticsDiskQueue::Batch batch;
    REQUIRE(again.NextBatch(batch, 10, 1 << 20));
    CHECK(Ids(batch) == std::vector<std::string>{"s-3", "s-4", "s-5"});
    std::string error;
    REQUIRE(again.Acknowledge(batch, error));
    // Everything taken: the file is emptied, and nothing is pending after another restart.
    CHECK(fs::file_size(folder.path) == 0);
    CHECK_FALSE(again.NextBatch(batch, 10, 1 << 20));
    AnalyticsDiskQueue third(folder.path);
    Open(third);
    CHECK(third.PendingBytes() == 0);
    AppendRecords(third, 6, 6);
    REQUIRE(third.NextBatch(batch, 10, 1 << 20));
    CHECK(Ids(batch) == std::vector<std::string>{"s-6"});
}

TEST_CASE("a batch stays near its byte limit, but a record longer than the limit still goes alone") {
    QueueFolder folder;
    AnalyticsDiskQueue queue(folder.path);
    Open(queue);
    AppendRecords(queue, 1, 3);
    const std::string big = R"({"id":"big","parameters":{"a":")" + std::string(3000, 'x') + R"("}})";
    REQUIRE(queue.Append(big));
    AnalyticsDiskQueue::Batch batch;
    std::string error;
    const std::size_t limit = Record(1).size() * 2 + 2;
    REQUIRE(queue.NextBatch(batch, 100, limit));
    CHECK(Ids(batch) == std::vector<std::string>{"s-1", "s-2"});
    REQUIRE(queue.Acknowledge(batch, error));
    REQUIRE(queue.NextBatch(batch, 100, limit));
    CHECK(Ids(batch) == std::vector<std::string>{"s-3"});
    REQUIRE(queue.Acknowledge(batch, error));
    REQUIRE(queue.NextBatch(batch, 100, limit));
    CHECK(Ids(batch) == std::vector<std::string>{"big"});
}

TEST_CASE("a record torn by a crash is skipped, and the records around it still go") {
    QueueFolder folder;
    {
        std::ofstream file(folder.path, std::ios::binary);
        file << Record(1) << "\n"
             << R"({"id":"s-2","event":"Lev)";
    }
    AnalyticsDiskQueue queue(folder.path);
    Open(queue);
    AppendRecords(queue, 3, 3);
    AnalyticsDiskQueue::Batch batch;
    REQUIRE(queue.NextBatch(batch, 10, 1 << 20));
    CHECK(Ids(batch) == std::vector<std::string>{"s-1", "s-3"});
    CHECK(batch.skipped == 1);
}

TEST_CASE("an acknowledged id that is no longer in the file leaves every record in it pending") {
    QueueFolder folder;
    std::ofstream(folder.path + ".ack") << "gone-7\n";
    {
        std::ofstream file(folder.path, std::ios::binary);
        file << Record(8) << "\n" << Record(9) << "\n";
    }
    AnalyticsDiskQueue queue(folder.path);
    Open(queue);
    AnalyticsDiskQueue::Batch batch;
    REQUIRE(queue.NextBatch(batch, 10, 1 << 20));
    CHECK(Ids(batch) == std::vector<std::string>{"s-8", "s-9"});
}

TEST_CASE("a queue in a folder that does not exist says so, naming the file, and takes nothing") {
    QueueFolder folder;
    const std::string path = (folder.dir / "missing" / "analytics-queue.jsonl").string();
    AnalyticsDiskQueue queue(path);
    std::string error;
    CHECK_FALSE(queue.Open(error));
    CHECK(error.find(path) != std::string::npos);
    CHECK_FALSE(queue.Append(Record(1)));
}
