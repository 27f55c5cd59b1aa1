#pragma once
// An analytics collector for tests: a small HTTP server on 127.0.0.1 (a port of its own), one
// thread, one connection at a time. Each POST body is a JSON array of records; how it answers
// is its mode: Accept (200, the records' ids are kept), Fail (500), Hang (reads the request and
// never answers until the mode changes or it stops) or Redirect (302 to another path).
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing {

class LoopbackCollector {
public:
    enum class Mode { Accept, Fail, Hang, Redirect };

    explicit LoopbackCollector(Mode mode = Mode::Accept);
    ~LoopbackCollector();
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    std::string Url(const std::string& pathAndQuery = "/records") const;
    void SetMode(Mode mode);

    // Ids of the records of every accepted post, in arrival order (repeats kept).
    std::vector<std::string> Ids() const;
    int Posts() const;
    // The last request as it came: request line, headers and body.
    std::string LastRequest() const;
    // Waits (real time) until at least `count` ids or `posts` requests arrived; false on timeout.
    bool WaitForIds(std::size_t count, double seconds) const;
    bool WaitForPosts(int posts, double seconds) const;

private:
    void Serve();
    void Handle(int connection);
    bool ReadRequest(int connection, std::string& request, std::string& body);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<Mode> mode;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<std::string> ids;
    int posts = 0;
    std::string lastRequest;
    std::thread server;
};

} // namespace testing
