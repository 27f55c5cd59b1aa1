// stilt-runner: the game, headless or in a window, with the tools that drive it.
// Exit codes: 0 done, 2 bad arguments, 3 bad designer data, 4 script error, 5 no window or GL
// context, 6 a --trace, --probe or --ui-dump file could not be written in full.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "stilt-runner: %s (see --help)\n", error.c_str());
        return ExitBadArguments;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return ExitDone;
    }
    // A trace piped into a reader that stops early must fail its write and be reported, not
    // kill the run without a word.
    std::signal(SIGPIPE, SIG_IGN);
    GameApp app(options);
    return app.Run();
}
