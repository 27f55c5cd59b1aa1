#pragma once
// Timed input for headless runs and tests: one action a line, '#' starts a comment.
//   T press X Y | T move X Y | T release X Y | T drag X1 Y1 X2 Y2 SECONDS | T tap X Y
//   T click NAME | T back | T raise EVENT {json payload} | T quit
// T is seconds of unscaled time since start, or "@EVENT+S": S seconds of unscaled time after the
// next delivery of EVENT following the previous line. The wait for EVENT begins when the previous
// line starts to run (for the first line, when the script is read), so an event that line raises
// at once counts. A script with such lines runs in file order; one without runs sorted by time.
// Positions are pixels, y up from the bottom-left.
// A '#' outside a quoted JSON string starts a comment, so one may follow a payload.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Nimbo {
struct EventDescriptor;
}

struct ScriptAction {
    enum class Kind { Press, Move, Release, Drag, Tap, Click, Back, Raise, Quit };
    Kind kind;
    // Seconds since start, or after the awaited event.
    double time = 0;
    // Set on "@EVENT+S" lines: the event class whose next delivery starts the wait.
    const Nimbo::EventDescriptor* awaitedEvent = nullptr;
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
    // The event class of that name, for "@EVENT+S" lines; nullptr when there is none.
    std::function<const Nimbo::EventDescriptor*(const std::string& eventName)> findEvent;
};

class Script {
public:
    // Far more lines than any script of ours; a longer one is refused at the first line too many,
    // so a file of a million one-word lines cannot take a gigabyte.
    static constexpr std::size_t MaxActions = std::size_t{1} << 20;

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
    // Tells the script of a delivery on the bus (its class, the unscaled time): a line waiting for
    // that class starts its clock. Called for every delivery, so it only compares a pointer.
    void Heard(const Nimbo::EventDescriptor* event, double time) {
        if (event == awaited && event && !heard) {
            heard = true;
            heardAt = time;
        }
    }
    // Whether some line waits for an event, so the script must hear the bus.
    bool AwaitsEvents() const { return inFileOrder; }
    bool QuitRequested() const { return quit; }
    bool Finished() const { return next >= actions.size() && drags.empty() && pendingReleases.empty(); }

private:
    struct ActiveDrag {
        ScriptAction action;
        double start;
    };
    // The unscaled time the action is due at; never while its event has not come yet.
    double DueTime(const ScriptAction& action) const;
    // Starts listening for the event the line at `index` waits for, or for nothing.
    void ArmFor(std::size_t index);

    std::string fileName;
    std::vector<ScriptAction> actions;
    std::size_t next = 0;
    std::vector<ActiveDrag> drags;
    std::vector<ScriptAction> pendingReleases; // taps release one frame after their press
    bool quit = false;
    bool inFileOrder = false;
    double lastStart = 0;
    const Nimbo::EventDescriptor* awaited = nullptr;
    bool heard = false;
    double heardAt = 0;
};
