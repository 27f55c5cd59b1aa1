// The play script, with hooks that know no objects and no events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The hooks set here all refuse: checks and clicks return false and event lookup gives
    // nullptr, so parsing meets its unknown-name cases without a running game.
    ScriptHooks hooks;
    hooks.checkRaise = [](const std::string&, const std::string&, std::string& error) {
        error = "no events while fuzzing";
        return false;
    };
    hooks.hasClickTarget = [](const std::string&) { return false; };
    // Copies the hook as it stands, so checkRaise must be assigned first.
    hooks.raise = hooks.checkRaise;
    hooks.click = [](const std::string&, std::string&) { return false; };
    hooks.findEvent = [](const std::string&) -> const Nimbo::EventDescriptor* { return nullptr; };
    Script script;
    std::string error;
    Script::Parse(text, "fuzz.script", hooks, script, error);
    return 0;
}
