#include "Script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/resources/FileText.h"

namespace {

std::string Trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Cuts the line at its comment: the first '#' that is not inside a quoted string of a payload.
void StripComment(std::string& line) {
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

bool ReadNumber(std::istringstream& in, double& out) {
    std::string token;
    if (!(in >> token)) return false;
    char* end = nullptr;
    out = std::strtod(token.c_str(), &end);
    return end == token.c_str() + token.size() && std::isfinite(out);
}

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

// Parses one non-empty line; returns an error text without the location.
std::string ParseLine(const std::string& text, const ScriptHooks& hooks, ScriptAction& action) {
    std::istringstream in(text);
    if (!ReadNumber(in, action.time) || action.time < 0) return "expected a time in seconds first";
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
        action.seconds = seconds;
        return {};
    }
    if (verb == "click") {
        action.kind = K::Click;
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
        if (action.payload.empty()) action.payload = "{}";
        std::string problem;
        if (!hooks.checkRaise) return "raise: no events can be raised here";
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

bool Script::Parse(const std::string& text, const std::string& name, const ScriptHooks& hooks, Script& out,
                   std::string& error) {
    out = Script();
    out.fileName = name;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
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
        out.actions.push_back(std::move(action));
    }
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
    return true;
}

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

double Script::LastActionTime() const {
    double last = 0;
    for (const ScriptAction& a : actions)
        last = std::max(last, a.time + a.seconds);
    return last;
}

bool Script::Feed(double frameTime, const ScriptHooks& hooks, std::string& error) {
    using engine::Input;
    using K = ScriptAction::Kind;
    for (const ScriptAction& tap : pendingReleases)
        Input::FeedPointerRelease({tap.x1, tap.y1});
    pendingReleases.clear();

    // Drags in progress move with the clock and release at their end.
    for (auto it = drags.begin(); it != drags.end();) {
        const ScriptAction& d = it->action;
        double t = d.seconds > 0 ? std::clamp((frameTime - d.time) / d.seconds, 0.0, 1.0) : 1.0;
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

    while (next < actions.size() && actions[next].time <= frameTime + 1e-9) {
        const ScriptAction& a = actions[next++];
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
            drags.push_back({a});
            break;
        case K::Back:
            Input::FeedBack();
            break;
        case K::Quit:
            quit = true;
            return true;
        case K::Click: {
            std::string problem;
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
