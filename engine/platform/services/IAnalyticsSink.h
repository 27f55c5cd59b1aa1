#pragma once
// Where analytics records go. A record is one line of text the game has already formatted
// (a JSON object); a sink stores or forwards it whole.
#include <string_view>

namespace engine {

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    // False when the record was not taken (a line break in it, a failed write).
    virtual bool Append(std::string_view record) = 0;
    virtual void Flush() {}
    // A sink that has no thread of its own does its network work here, once a frame, with a steady
    // clock in seconds; it never waits for the network.
    virtual void Pump(double nowSeconds) {}
};

} // namespace engine
