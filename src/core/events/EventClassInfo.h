#pragma once
// What the bus knows of an event class at run time: its name, and the description of its
// fields that the catalogue registers for traces, scripts and analytics.
namespace Nimbo {

struct EventDescriptor;

struct EventClassInfo {
    const char* name;
    const EventDescriptor* descriptor = nullptr;
};

} // namespace Nimbo
