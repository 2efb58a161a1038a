/*
 * Reads a text of timed pointer events, one per line, into a list, or reports the first bad line.
 * readPointerScript splits the text and skips blank lines and # comments; readLine checks one
 * line's words, numbers, order and bounds, and passes back an empty string when all is well. The
 * time of each accepted line becomes the lower limit for the next.
 */
#include "platform/input/pointer_script.h"

#include <cmath>
#include <sstream>

namespace {
bool eventTypeOf(const std::string& word, InputEventType& type) {
    if (word == "press")
        type = InputEventType::PointerDown;
    else if (word == "move")
        type = InputEventType::PointerMove;
    else if (word == "release")
        type = InputEventType::PointerUp;
    else
        return false;
    return true;
}

// One line's event, or what is wrong with it.
std::string readLine(const std::string& line, Vec2 screen, double previous,
                     PointerScriptEvent& out) {
    std::istringstream words(line);
    std::string seconds, action, x, y, extra;
    words >> seconds >> action >> x >> y;
    // A failed extraction leaves the later words empty, so testing the last one catches any
    // missing word.
    if (y.empty()) return "expected SECONDS press|move|release X Y, found \"" + line + "\"";
    if (words >> extra) return "unexpected \"" + extra + "\" after the event";
    double time = 0.0;
    float at[2] = {0.0f, 0.0f};
    try {
        size_t used = 0;
        time = std::stod(seconds, &used);
        // stod stops at the first character it cannot use: "1.5s" uses 3 of 4 characters and is
        // refused here.
        if (used != seconds.size()) throw std::invalid_argument(seconds);
        const std::string* coordinates[2] = {&x, &y};
        for (int k = 0; k < 2; ++k) {
            at[k] = std::stof(*coordinates[k], &used);
            if (used != coordinates[k]->size()) throw std::invalid_argument(*coordinates[k]);
        }
    } catch (const std::exception&) {
        return "expected numbers for SECONDS, X and Y in \"" + line + "\"";
    }
    // stod also accepts "inf" and "nan", hence the finite test. Equal times pass the next check,
    // so events may share a moment.
    if (!std::isfinite(time) || time < 0.0) return "the time " + seconds + " is not 0 or more";
    if (time < previous) return "the time " + seconds + " comes before the line above";
    if (!eventTypeOf(action, out.event.type))
        return "expected press, move or release, found \"" + action + "\"";
    // Written as a negated range so that a NaN coordinate, which fails every comparison, is
    // refused too.
    if (!(at[0] >= 0.0f && at[0] <= screen.x && at[1] >= 0.0f && at[1] <= screen.y))
        return "the point " + x + " " + y + " lies outside the screen";
    out.seconds = time;
    // The script measures y downward from the top, events upward: on a screen 600 high, y 100
    // becomes 500.
    out.event.position = Vec2(at[0], screen.y - at[1]);
    return "";
}
}  // namespace

PointerScriptRead readPointerScript(std::string_view text, Vec2 screenPixels) {
    PointerScriptRead read;
    std::istringstream lines{std::string(text)};
    std::string line;
    double previous = 0.0;
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (line.back() == '\r') line.pop_back();
        PointerScriptEvent event;
        if (std::string problem = readLine(line, screenPixels, previous, event); !problem.empty()) {
            read.error = "line " + std::to_string(number) + ": " + problem;
            // A caller gets the whole script or no events, never the part before the error.
            read.events.clear();
            return read;
        }
        previous = event.seconds;
        read.events.push_back(std::move(event));
    }
    return read;
}
