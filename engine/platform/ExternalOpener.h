#pragma once
// Hands an address to the desktop's opener (xdg-open) as one argument of a spawned process:
// no shell ever sees it, and only addresses Url::IsAllowed accepts get that far. The opener
// runs on its own; finished ones are reaped on the next Open or ReapFinished call, so the
// frame never waits for a browser to start.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ExternalOpener {
public:
    // Validates, then starts the command with the address appended as its last argument.
    // False (and logged) when the address is refused or the program cannot be started.
    static bool Open(std::string_view url);

    // The program and leading arguments; the default is {"xdg-open"}. Tools and tests swap it.
    static void SetCommand(std::vector<std::string> programAndArguments);
    static const std::vector<std::string>& Command();

    // Collects openers that have finished, without waiting.
    static void ReapFinished();
    static int RunningCount();
    // Waits for every opener started so far (tests and tools; a frame never calls it).
    static void WaitForAll();
};

} // namespace engine
