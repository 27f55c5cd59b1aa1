/*
 * Turns a text of timed lines into a list of actions and feeds those that are due to the input
 * layer or the hooks. Parse cleans each line, has ParseLine fill one action from it, and sorts the
 * list by time unless some line waits for an event. Feed walks the list with a cursor that only
 * moves forward, and taps and drags leave work for later calls in pendingReleases and drags.
 * Before a line runs, the wait for the following line's event is armed; until that event is heard,
 * DueTime keeps the line infinitely far away.
 */
#include "Script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/resources/FileText.h"

namespace {

// The \r in the set lets files with Windows line ends parse like others. Spaces inside the text
// stay.
std::string Trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Cuts the line at its comment: the first '#' that is not inside a quoted string of a payload.
void StripComment(std::string& line) {
    // In 1 raise E {"a":"#1"} # note, the first # is inside quotes and stays, and the line is cut
    // at the second.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted && c == '\\') {
            ++i; // the escaped character, a quote included
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            line.resize(i);
            return;
        }
    }
}

// The whole token must be a finite number: "1.5s" is refused for its tail, and "inf" and "nan",
// which strtod accepts, by isfinite.
bool ParseNumber(const std::string& token, double& out) {
    char* end = nullptr;
    out = std::strtod(token.c_str(), &end);
    return !token.empty() && end == token.c_str() + token.size() && std::isfinite(out);
}

bool ReadNumber(std::istringstream& in, double& out) {
    std::string token;
    return in >> token && ParseNumber(token, out);
}

// Fills the targets in order and stops at the first bad token. Earlier targets are then already
// written, so the action must be dropped on false.
bool ReadFloats(std::istringstream& in, std::initializer_list<float*> targets) {
    for (float* target : targets) {
        double value = 0;
        if (!ReadNumber(in, value)) return false;
        *target = static_cast<float>(value);
    }
    return true;
}

bool NothingLeft(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

// "@EVENT+S": the event resolved once here, so that hearing it later compares a pointer.
std::string ParseAwaitedTime(const std::string& token, const ScriptHooks& hooks, ScriptAction& action) {
    const std::string form = "expected @EVENT+SECONDS, got '" + token + "'";
    auto plus = token.find('+');
    // "@E+0.5" splits into the name "E" and an offset of 0.5 s after the event. A plus at index 1,
    // as in "@+2", would leave the name empty.
    if (plus == std::string::npos || plus == 1) return form;
    if (!ParseNumber(token.substr(plus + 1), action.time) || action.time < 0) return form;
    std::string name = token.substr(1, plus - 1);
    if (!hooks.findEvent) return "no events can be waited for here";
    action.awaitedEvent = hooks.findEvent(name);
    if (!action.awaitedEvent) return "unknown event '" + name + "'";
    return {};
}

std::string ParseTime(std::istringstream& in, const ScriptHooks& hooks, ScriptAction& action) {
    std::string token;
    if (!(in >> token)) return "expected a time in seconds first";
    if (token.starts_with("@")) return ParseAwaitedTime(token, hooks, action);
    if (!ParseNumber(token, action.time) || action.time < 0) return "expected a time in seconds first";
    return {};
}

// Parses one non-empty line; returns an error text without the location.
std::string ParseLine(const std::string& text, const ScriptHooks& hooks, ScriptAction& action) {
    std::istringstream in(text);
    // The time must be read first, because every step takes its tokens from the same stream.
    if (std::string problem = ParseTime(in, hooks, action); !problem.empty()) return problem;
    std::string verb;
    if (!(in >> verb)) return "expected an action after the time";
    using K = ScriptAction::Kind;
    if (verb == "press" || verb == "move" || verb == "release" || verb == "tap") {
        action.kind = verb == "press"     ? K::Press
                      : verb == "move"    ? K::Move
                      : verb == "release" ? K::Release
                                          : K::Tap;
        if (!ReadFloats(in, {&action.x1, &action.y1}) || !NothingLeft(in)) return verb + " expects X Y";
        return {};
    }
    if (verb == "drag") {
        action.kind = K::Drag;
        double seconds = 0;
        if (!ReadFloats(in, {&action.x1, &action.y1, &action.x2, &action.y2}) || !ReadNumber(in, seconds) ||
            seconds < 0 || !NothingLeft(in))
            return "drag expects X1 Y1 X2 Y2 SECONDS";
        // Zero is allowed: such a drag reaches its end on the next Feed.
        action.seconds = seconds;
        return {};
    }
    if (verb == "click") {
        action.kind = K::Click;
        // Takes the rest of the line, so the name may contain spaces.
        std::getline(in, action.name);
        action.name = Trim(action.name);
        if (action.name.empty()) return "click expects the name of a UI object";
        return {};
    }
    if (verb == "back" || verb == "quit") {
        action.kind = verb == "back" ? K::Back : K::Quit;
        if (!NothingLeft(in)) return verb + " takes no arguments";
        return {};
    }
    if (verb == "raise") {
        action.kind = K::Raise;
        if (!(in >> action.name)) return "raise expects an event class name";
        std::getline(in, action.payload);
        action.payload = Trim(action.payload);
        // Without a payload the hooks receive an empty JSON object, never an empty string.
        if (action.payload.empty()) action.payload = "{}";
        std::string problem;
        if (!hooks.checkRaise) return "raise: no events can be raised here";
        // Checked while parsing, so a bad name or payload is reported with its line before the
        // script plays.
        if (!hooks.checkRaise(action.name, action.payload, problem)) return problem;
        return {};
    }
    return "unknown action '" + verb + "'";
}

} // namespace

bool Script::Load(const std::string& path, const ScriptHooks& hooks, Script& out, std::string& error) {
    std::string text;
    if (int readError = engine::ReadWholeFile(path, text)) {
        error = path + ": cannot open the script: " + engine::ReadErrorText(readError);
        return false;
    }
    return Parse(text, path, hooks, out, error);
}

// Replaces whatever out held. Parsing stops at the first bad line, and out is meant for use only
// after true.
bool Script::Parse(const std::string& text, const std::string& name, const ScriptHooks& hooks, Script& out,
                   std::string& error) {
    out = Script();
    out.fileName = name;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so messages give the line's number in the file.
        ++number;
        StripComment(line);
        line = Trim(line);
        if (line.empty()) continue;
        ScriptAction action{};
        action.line = number;
        std::string problem = ParseLine(line, hooks, action);
        if (!problem.empty()) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        if (action.awaitedEvent) out.inFileOrder = true;
        // Tested before the push: exactly MaxActions lines are accepted and the next one is
        // refused.
        if (out.actions.size() == MaxActions) {
            error = name + ":" + std::to_string(number) + ": more than " + std::to_string(MaxActions) +
                    " actions";
            out = Script();
            return false;
        }
        out.actions.push_back(std::move(action));
    }
    // Lines that wait for events have no clock time to sort by: such a script keeps its order.
    if (!out.inFileOrder)
        std::stable_sort(out.actions.begin(), out.actions.end(),
                         [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
    // Feed arms only the line after the one it runs, so the first line has to be armed here.
    out.ArmFor(0);
    return true;
}

// With a wait, time is an offset: an event heard at 3.2 with +0.5 is due at 3.7. Infinity keeps an
// unheard line later than any frame time.
double Script::DueTime(const ScriptAction& action) const {
    if (!action.awaitedEvent) return action.time;
    return heard ? heardAt + action.time : std::numeric_limits<double>::infinity();
}

void Script::ArmFor(std::size_t index) {
    awaited = index < actions.size() ? actions[index].awaitedEvent : nullptr;
    // An event heard for an earlier line must not satisfy this one.
    heard = false;
}

// Stops at the first click line whose target is not found; a missing hook counts as not found.
bool Script::CheckClickTargets(const ScriptHooks& hooks, std::string& error) const {
    for (const ScriptAction& a : actions) {
        if (a.kind != ScriptAction::Kind::Click || (hooks.hasClickTarget && hooks.hasClickTarget(a.name)))
            continue;
        error = fileName + ":" + std::to_string(a.line) + ": click " + a.name +
                ": the game scene has no clickable object of that name";
        return false;
    }
    return true;
}

// Order matters: releases left by earlier taps go first, then running drags advance, then new
// lines start. False means a click or raise failed, with its file and line in error, and the lines
// after it are not run.
bool Script::Feed(double frameTime, const ScriptHooks& hooks, std::string& error) {
    using engine::Input;
    using K = ScriptAction::Kind;
    // A tap is pressed in one call and released at the start of the next, so the press and release
    // never share a call.
    for (const ScriptAction& tap : pendingReleases)
        Input::FeedPointerRelease({tap.x1, tap.y1});
    pendingReleases.clear();

    // Drags in progress move with the clock and release at their end.
    for (auto it = drags.begin(); it != drags.end();) {
        const ScriptAction& d = it->action;
        // The share of the drag that is done: 2 s long and started at 1.0, it is 0.25 at 1.5. A
        // zero length goes straight to 1, which avoids dividing by zero.
        double t = d.seconds > 0 ? std::clamp((frameTime - it->start) / d.seconds, 0.0, 1.0) : 1.0;
        float x = d.x1 + (d.x2 - d.x1) * static_cast<float>(t);
        float y = d.y1 + (d.y2 - d.y1) * static_cast<float>(t);
        Input::FeedPointerMove({x, y});
        if (t >= 1.0) {
            Input::FeedPointerRelease({d.x2, d.y2});
            it = drags.erase(it);
        } else {
            ++it;
        }
    }

    while (next < actions.size()) {
        // In file order a line may come due before the one above it has run: it starts after it.
        const double start = std::max(DueTime(actions[next]), lastStart);
        // A line that is not due holds back all lines after it, even those with earlier times. If
        // the line above started at 5 and this one is due at 2, it starts at 5.
        if (start > frameTime + 1e-9) break;
        lastStart = start;
        // The cursor moves before the action runs, so a line that fails is not run again.
        const ScriptAction& a = actions[next++];
        // Before the line runs, so that an event it raises at once is heard by the next one.
        ArmFor(next);
        auto where = [&] { return fileName + ":" + std::to_string(a.line) + ": "; };
        switch (a.kind) {
        case K::Press:
            Input::FeedPointerPress({a.x1, a.y1});
            break;
        case K::Move:
            Input::FeedPointerMove({a.x1, a.y1});
            break;
        case K::Release:
            Input::FeedPointerRelease({a.x1, a.y1});
            break;
        case K::Tap:
            Input::FeedPointerPress({a.x1, a.y1});
            pendingReleases.push_back(a);
            break;
        case K::Drag:
            Input::FeedPointerPress({a.x1, a.y1});
            // Keeps the line's own start, not the frame's time, so a late frame does not delay the
            // end. The drag loop has already run, so the first move comes with the next call.
            drags.push_back({a, start});
            break;
        case K::Back:
            Input::FeedBack();
            break;
        case K::Quit:
            quit = true;
            // Ends the call at once: later lines due in the same frame do not run, and true marks
            // this as no error.
            return true;
        case K::Click: {
            std::string problem;
            // A missing hook fails like a refused click, and the fallback text covers the case
            // where no reason was given.
            if (!hooks.click || !hooks.click(a.name, problem)) {
                error = where() + "click " + a.name + ": " +
                        (problem.empty() ? "no clickable UI object" : problem);
                return false;
            }
            break;
        }
        case K::Raise: {
            std::string problem;
            if (!hooks.raise || !hooks.raise(a.name, a.payload, problem)) {
                error = where() + "raise " + a.name + ": " + problem;
                return false;
            }
            break;
        }
        }
    }
    return true;
}
