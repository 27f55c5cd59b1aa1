#include <doctest/doctest.h>

#include <string>

#include "engine/platform/services/CollectorUrl.h"

using engine::CollectorUrl;

TEST_CASE(
    "a collector address is http or https with a host, and logs show it without user, key or fragment") {
    struct Case {
        const char* text;
        const char* redacted;
    };
    const Case accepted[] = {
        {"http://127.0.0.1:8080/records", "http://127.0.0.1:8080/records"},
        {"HTTPS://Collector.example/v1/batch?key=s3cret#x", "https://Collector.example/v1/batch"},
        {"https://user:pa55@collector.example/in", "https://collector.example/in"},
        {"http://collector.example", "http://collector.example"},
        {"http://collector.example?token=abc", "http://collector.example"},
        {"https://[::1]:9000/r", "https://[::1]:9000/r"},
    };
    for (const Case& c : accepted) {
        CAPTURE(c.text);
        std::string error;
        auto url = CollectorUrl::Parse(c.text, error);
        REQUIRE(url);
        CHECK(url->full() == c.text);
        CHECK(url->redacted() == c.redacted);
    }
}

TEST_CASE("a collector address of another scheme, without a host or with blanks is refused without being "
          "repeated") {
    const std::string refused[] = {
        "ftp://collector.example/in",
        "file:///etc/passwd",
        "collector.example/in",
        "http://",
        "https:///path",
        "http://user:s3cret@/in",
        "http://:80/in",
        "http://collector.example/a b",
        "http://collector.example/\n",
        "http://collector.example/\xc3\xa9",
        "javascript:alert(1)",
        "http://collector.example/" + std::string(5000, 'a'),
    };
    for (const std::string& text : refused) {
        CAPTURE(text);
        std::string error;
        CHECK_FALSE(CollectorUrl::Parse(text, error));
        CHECK_FALSE(error.empty());
        CHECK(error.find("s3cret") == std::string::npos);
    }
}
