/*
 * Sends real HTTP posts to a collector on the loopback interface and compares what the transport
 * returns with what the collector saw. The collector's mode picks the answer: success, a 500, a
 * redirect or silence. A status of 0 with an error text stands for a request that got no HTTP
 * answer.
 */
#include <doctest/doctest.h>

#include <atomic>
#include <thread>

#include "engine/platform/LoopbackCollector.h"
#include "engine/platform/curl/CurlHttpTransport.h"

using engine::CurlHttpTransport;
using engine::HttpRequest;
using testing::LoopbackCollector;

namespace {

constexpr const char* Body = R"([{"id":"a-1"},{"id":"a-2"}])";

HttpRequest Request(const std::string& url, double seconds = 5, const std::atomic<bool>* cancel = nullptr) {
    return {url, "application/json", Body, seconds, cancel};
}

} // namespace

TEST_CASE("the desktop transport posts the body as JSON and gives back the collector's status, following no "
          "redirect") {
    LoopbackCollector collector;
    CurlHttpTransport transport;
    const std::string url = collector.Url("/records?key=abc");
    auto response = transport.Post(Request(url));
    CHECK(response.status == 200);
    CHECK(response.Succeeded());
    CHECK(collector.Ids() == std::vector<std::string>{"a-1", "a-2"});
    CHECK(collector.LastRequest().starts_with("POST /records?key=abc HTTP/1.1\r\n"));
    CHECK(collector.LastRequest().find("Content-Type: application/json") != std::string::npos);

    collector.SetMode(LoopbackCollector::Mode::Fail);
    response = transport.Post(Request(url));
    CHECK(response.status == 500);
    CHECK_FALSE(response.Succeeded());

    collector.SetMode(LoopbackCollector::Mode::Redirect);
    response = transport.Post(Request(url));
    CHECK(response.status == 302);
    // One post per call: neither the 500 nor the redirect made the transport send the body again.
    CHECK(collector.Posts() == 3);
}

TEST_CASE("the desktop transport gives up on a collector that hangs, at its time limit or when cancelled") {
    LoopbackCollector collector(LoopbackCollector::Mode::Hang);
    CurlHttpTransport transport;
    auto response = transport.Post(Request(collector.Url(), 0.3));
    CHECK(response.status == 0);
    CHECK_FALSE(response.error.empty());

    std::atomic<bool> cancel{false};
    // The collector has already counted the post that timed out, so waiting for 2 means the second
    // request has arrived before it is cancelled. The cancel thus hits a transfer in progress, not
    // one yet to start.
    std::thread canceller([&] {
        collector.WaitForPosts(2, 10);
        cancel = true;
    });
    // The 60 second limit is far off, so the flag is what ends this call.
    response = transport.Post(Request(collector.Url(), 60, &cancel));
    canceller.join();
    CHECK(response.status == 0);
    CHECK(response.error == "cancelled");
}

TEST_CASE("the desktop transport refuses other schemes and says why without the address") {
    CurlHttpTransport transport;
    auto response = transport.Post(Request("file:///etc/hostname"));
    CHECK(response.status == 0);
    CHECK_FALSE(response.error.empty());
    // The error may end up in a log, so no part of the address may be in it.
    CHECK(response.error.find("hostname") == std::string::npos);
}
