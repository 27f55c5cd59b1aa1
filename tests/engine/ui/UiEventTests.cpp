/*
 * Exercises how UiEvent keeps and calls its listeners. The tests record calls in a vector or
 * counter captured by reference, invoke the event, and compare the record with the expected order.
 * They cover removal by id, changes to the list made from inside a running listener, and
 * exceptions that must not stop the remaining listeners.
 */
#include <doctest/doctest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UiEvent.h"

using namespace engine;

TEST_CASE("listeners run in the order added and can be removed by id or all at once") {
    UiEvent<int> event;
    std::vector<std::string> heard;
    UiListenerId a = event.AddListener([&](int v) { heard.push_back("a" + std::to_string(v)); });
    UiListenerId b = event.AddListener([&](int v) { heard.push_back("b" + std::to_string(v)); });
    event.AddListener([&](int v) { heard.push_back("c" + std::to_string(v)); });
    CHECK(a != b);
    // An empty callback is not added and yields id 0.
    CHECK(event.AddListener(nullptr) == 0);

    event.Invoke(1);
    CHECK(event.RemoveListener(b));
    // The first removal used up the id, so a second one reports false and changes nothing.
    CHECK_FALSE(event.RemoveListener(b));
    event.Invoke(2);
    event.RemoveAllListeners();
    event.Invoke(3);
    CHECK(heard == std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"});
    CHECK(event.ListenerCount() == 0);
}

TEST_CASE("listeners may change the list while the event runs") {
    UiEvent<> event;
    std::vector<std::string> heard;
    UiListenerId later = 0, self = 0;
    bool grown = false;
    // The lambda captures self by reference because the id is known only once AddListener has
    // returned.
    self = event.AddListener([&] {
        heard.push_back("once");
        event.RemoveListener(self);
    });
    event.AddListener([&] {
        heard.push_back("adder");
        // Enough additions to make the list grow while this listener is still running.
        if (!grown)
            for (int i = 0; i < 16; ++i)
                event.AddListener([&] { heard.push_back("added"); });
        grown = true;
        event.RemoveListener(later);
    });
    later = event.AddListener([&] { heard.push_back("removed before its turn"); });

    event.Invoke();
    // The 16 listeners added during this call wait for the next one, and the removed one is
    // skipped although its turn had not come.
    CHECK(heard == std::vector<std::string>{"once", "adder"});
    heard.clear();
    event.Invoke();
    CHECK(heard.front() == "adder");
    // One "adder" plus 16 "added"; the grown flag stops a second batch.
    CHECK(heard.size() == 17);
    CHECK(event.ListenerCount() == 17);

    UiEvent<> clearing;
    int after = 0;
    clearing.AddListener([&] { clearing.RemoveAllListeners(); });
    clearing.AddListener([&] { ++after; });
    clearing.Invoke();
    clearing.Invoke();
    // Clearing the list from the first listener also cancels the second one in the same call.
    CHECK(after == 0);
}

TEST_CASE("a throwing listener is logged and the others still run") {
    LogCapture log;
    UiEvent<bool> event;
    int ran = 0;
    event.AddListener([](bool) { throw std::runtime_error("boom"); });
    // An int has no what() text, so this takes the path that logs "unknown exception".
    event.AddListener([](bool) { throw 7; });
    event.AddListener([&](bool on) { ran += on ? 1 : 0; });
    event.Invoke(true);
    CHECK(ran == 1);
    CHECK(log.Contains(LogLevel::Error, "[UiEvent] a listener failed: boom"));
    CHECK(log.Contains(LogLevel::Error, "unknown exception"));
}
