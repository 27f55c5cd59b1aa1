#pragma once
// Timed input for headless runs and tests: one action a line, '#' starts a comment.
//   T press X Y | T move X Y | T release X Y | T drag X1 Y1 X2 Y2 SECONDS | T tap X Y
//   T click NAME | T back | T raise EVENT {json payload} | T quit
// T is seconds of unscaled time since start; positions are pixels, y up from the bottom-left.
// A '#' outside a quoted JSON string starts a comment, so one may follow a payload.
#include <functional>
#include <string>
#include <vector>

struct ScriptAction {
    enum class Kind { Press, Move, Release, Drag, Tap, Click, Back, Raise, Quit };
    Kind kind;
    double time = 0;
    int line = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double seconds = 0;
    std::string name; // click target or event class
    std::string payload;
};

// What the game offers to the script: the event classes it can raise and the clickable UI.
struct ScriptHooks {
    // Whether `raise` would accept the event and its payload, without raising it.
    std::function<bool(const std::string& eventName, const std::string& json, std::string& error)> checkRaise;
    // Whether the game scene holds a clickable object of that name, shown or not.
    std::function<bool(const std::string& objectName)> hasClickTarget;
    std::function<bool(const std::string& eventName, const std::string& json, std::string& error)> raise;
    std::function<bool(const std::string& objectName, std::string& error)> click;
};

class Script {
public:
    // Parses the whole file up front, so a bad line fails before the game starts.
    static bool Load(const std::string& path, const ScriptHooks& hooks, Script& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& fileName, const ScriptHooks& hooks,
                      Script& out, std::string& error);

    // Every click line against the scene just built, before any line runs: a line timed after
    // the end of the run is checked all the same.
    bool CheckClickTargets(const ScriptHooks& hooks, std::string& error) const;

    // Feeds every action due by `frameTime` (the unscaled time the coming frame ends at).
    // Returns false with `error` set when an action fails at run time.
    bool Feed(double frameTime, const ScriptHooks& hooks, std::string& error);
    bool QuitRequested() const { return quit; }
    bool Finished() const { return next >= actions.size() && drags.empty() && pendingReleases.empty(); }
    double LastActionTime() const;

private:
    struct ActiveDrag {
        ScriptAction action;
    };
    std::string fileName;
    std::vector<ScriptAction> actions;
    std::size_t next = 0;
    std::vector<ActiveDrag> drags;
    std::vector<ScriptAction> pendingReleases; // taps release one frame after their press
    bool quit = false;
};
