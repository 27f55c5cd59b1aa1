#pragma once
// The one description of every event class: its name, its fields, and which of them carry the
// analytics marks. It serves the trace (every delivered event as a JSON line), the script's
// "raise EVENT {json}" action and the analytics serializer.
#include <string>
#include <string_view>
#include <vector>

#include "src/core/events/AbstractEvent.h"
#include "src/core/events/EventClassInfo.h"

namespace Nimbo {

struct JsonValue; // a parsed JSON value; defined where JSON is read

enum class FieldKind : unsigned char {
    Int,
    Float,
    Bool,
    String,
    Vector2,
    Vector3,
    Enum,
    Collectible,
    Object,
    Event,
    Callback,
    StringMap
};

struct FieldDescriptor {
    const char* name;
    FieldKind kind;
    bool analytics; // carries the analytics-parameter mark
    bool derived;   // a getter: left out of traces, never set from a script
    // Appends the value as JSON.
    void (*writeJson)(const Internal::AbstractEvent& event, std::string& out);
    // The value as analytics text; false when the value is null.
    bool (*toText)(const Internal::AbstractEvent& event, std::string& out);
    // Sets the field from a script's JSON; nullptr when a script cannot set it.
    bool (*readJson)(Internal::AbstractEvent& event, const JsonValue& value, std::string& error);
};

struct EventDescriptor {
    const char* name;
    bool analytics; // carries the analytics-event mark
    std::vector<FieldDescriptor> fields;
    EventPtr<Internal::AbstractEvent> (*create)();
    void (*raise)(const EventPtr<Internal::AbstractEvent>& event);
};

class EventRegistry {
public:
    // Every event class of the game, registered on first use.
    static const std::vector<const EventDescriptor*>& All();
    static const EventDescriptor* Find(std::string_view name);
    static const EventDescriptor* Of(const Internal::AbstractEvent& event);

    // Appends `"event":"Name"` and every stored field as `,"Field":value` (no braces).
    static void WriteFields(const Internal::AbstractEvent& event, std::string& out);
    // Builds an event from a JSON object of field values and raises it.
    static bool RaiseFromJson(std::string_view name, std::string_view json, std::string& error);
    // Whether RaiseFromJson would accept the name and payload; raises nothing.
    static bool CheckJson(std::string_view name, std::string_view json, std::string& error);

    // The catalogue hands its descriptors in once.
    static void Register(const EventDescriptor& descriptor, EventClassInfo& info);

private:
    // The event the payload describes, or null with `error` set.
    static EventPtr<Internal::AbstractEvent> FromJson(const EventDescriptor* descriptor,
                                                      std::string_view name, std::string_view json,
                                                      std::string& error);
};

} // namespace Nimbo
