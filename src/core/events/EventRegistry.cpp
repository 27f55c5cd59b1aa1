/*
 * Keeps the list of event descriptors and uses it to find events by name, write their stored
 * fields as JSON and build events from script payloads. The list fills on first use: All and Of
 * run the catalogue, and Find goes through All. RaiseFromJson and CheckJson share FromJson, so
 * they accept the same input.
 */
#include "src/core/events/EventRegistry.h"

#include <optional>

#include "engine/resources/JsonReader.h"

#include "src/core/events/EventCatalogue.h"
#include "src/core/events/EventFields.h"

namespace Nimbo {
namespace {

// A function-local static exists by the first call, even one made during static initialization.
std::vector<const EventDescriptor*>& Descriptors() {
    static std::vector<const EventDescriptor*> all;
    return all;
}

void EnsureCatalogue() {
    static bool registered = false;
    if (registered) return;
    // Set before the call, so that a lookup made while the catalogue registers returns at once
    // instead of starting it again.
    registered = true;
    RegisterEventCatalogue();
}

} // namespace

// Only addresses are stored, so the descriptor must live as long as the registry is used.
// Registering one twice would list it twice.
void EventRegistry::Register(const EventDescriptor& descriptor, EventClassInfo& info) {
    info.descriptor = &descriptor;
    Descriptors().push_back(&descriptor);
}

const std::vector<const EventDescriptor*>& EventRegistry::All() {
    EnsureCatalogue();
    return Descriptors();
}

const EventDescriptor* EventRegistry::Find(std::string_view name) {
    for (const EventDescriptor* d : All())
        if (name == d->name) return d;
    return nullptr;
}

// Null for a class the catalogue never registered.
const EventDescriptor* EventRegistry::Of(const Internal::AbstractEvent& event) {
    EnsureCatalogue();
    return event.ClassInfo().descriptor;
}

void EventRegistry::WriteFields(const Internal::AbstractEvent& event, std::string& out) {
    out += "\"event\":";
    Fields::AppendString(event.ClassInfo().name, out);
    const EventDescriptor* d = Of(event);
    // An event without a descriptor still gets its name written.
    if (!d) return;
    for (const FieldDescriptor& field : d->fields) {
        if (field.derived) continue;
        out += ",\"";
        // Written unescaped, so field names must need no JSON escaping.
        out += field.name;
        out += "\":";
        field.writeJson(event, out);
    }
}

bool EventRegistry::RaiseFromJson(std::string_view name, std::string_view json, std::string& error) {
    const EventDescriptor* d = Find(name);
    EventPtr<Internal::AbstractEvent> event = FromJson(d, name, json, error);
    if (!event) return false;
    // d is not null here, because FromJson yields no event without a descriptor.
    d->raise(event);
    return true;
}

// Builds the event in full, reading each value, and then drops it.
bool EventRegistry::CheckJson(std::string_view name, std::string_view json, std::string& error) {
    return FromJson(Find(name), name, json, error) != nullptr;
}

EventPtr<Internal::AbstractEvent> EventRegistry::FromJson(const EventDescriptor* d, std::string_view name,
                                                          std::string_view json, std::string& error) {
    if (!d) {
        error = "unknown event '" + std::string(name) + "'";
        return nullptr;
    }
    // The shared parse refuses a payload nested deeper than any event needs.
    std::string parseError;
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse("", json, parseError);
    // Malformed text and valid JSON of another type, such as [1], give the same message. An empty
    // object passes and leaves the event at its defaults.
    if (!parsed || !parsed->is_object()) {
        error = "the payload of " + std::string(name) + " must be a JSON object";
        return nullptr;
    }
    const nlohmann::json& payload = *parsed;
    EventPtr<Internal::AbstractEvent> event = d->create();
    // The loop follows the payload, so fields it leaves out keep their defaults. Keys come sorted,
    // so of several bad ones the first in that order is reported.
    for (const auto& [key, value] : payload.items()) {
        const FieldDescriptor* field = nullptr;
        // A derived getter is skipped and so counts as an unknown field.
        for (const FieldDescriptor& f : d->fields)
            if (!f.derived && key == f.name) field = &f;
        if (!field) {
            error = std::string(name) + " has no field '" + key + "'";
            return nullptr;
        }
        if (!field->readJson) {
            error = std::string(name) + "." + key + " cannot be set from a script";
            return nullptr;
        }
        std::string problem;
        // On failure the partly filled event is released and never raised.
        if (!field->readJson(*event, JsonValue{value}, problem)) {
            error = std::string(name) + "." + key + ": " + problem;
            return nullptr;
        }
    }
    return event;
}

} // namespace Nimbo
