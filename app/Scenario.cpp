/*
 * Turns lines of JSON into a list of timed actions and plays it into the input queue as game time
 * passes. Load reads the whole file and hands the text to Parse, which stops at the first wrong
 * line, so a caller gets a complete scenario or none. Feed walks the sorted list with _next, which
 * only moves forward, so each action is handed over at most once. ActionsAfter looks through the
 * same list without moving _next.
 */
#include "Scenario.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"

namespace {

// Leaves position untouched when it returns false. Fractions and negative numbers are accepted.
bool ReadPosition(const nlohmann::json& value, Vector2& position) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    position = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

}  // namespace

std::optional<Scenario> Scenario::Load(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    // A folder opens as a stream on Linux and reads as nothing: it would run as an empty scenario.
    if (std::filesystem::is_directory(file, ec)) {
        *error = "the scenario " + file.string() + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read the scenario file " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file puts the fail state on text, not on in, so it passes the check below and
    // parses as a scenario with no actions.
    text << in.rdbuf();
    if (in.bad()) {
        *error = "cannot read the scenario file " + file.string();
        return std::nullopt;
    }
    return Parse(text.str(), file.string(), error);
}

std::optional<Scenario> Scenario::Parse(const std::string& text, const std::string& fileName, std::string* error) {
    Scenario scenario;
    scenario._fileName = fileName;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Blank lines are skipped after being counted, so the numbers in messages match the file.
        // The \r covers files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto fail = [&](const std::string& what) -> std::optional<Scenario> {
            *error = fileName + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        // The last argument turns exceptions off: bad JSON comes back as a discarded value, which
        // the next line tests.
        nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return fail("expected one JSON object on the line");
        if (!json.contains("t") || !json["t"].is_number() || json["t"].get<double>() < 0) {
            return fail("expected \"t\": the game time in seconds, 0 or more");
        }
        Action action;
        action.time = json["t"].get<float>();
        action.line = number;
        int kinds = 0;
        for (const char* key : {"press", "move", "release", "tap", "key"}) kinds += json.contains(key) ? 1 : 0;
        // "t" is known to be present, so a size of 2 leaves room for just the one action.
        // {"t":1,"tap":"A","note":"x"} has one kind but size 3, and is refused rather than having
        // "note" ignored.
        if (kinds != 1 || json.size() != 2) {
            return fail("expected \"t\" and exactly one of \"press\", \"move\", \"release\", \"tap\", \"key\"");
        }
        if (json.contains("press") || json.contains("move") || json.contains("release")) {
            const char* key = json.contains("press") ? "press" : json.contains("move") ? "move" : "release";
            action.kind = json.contains("press") ? Kind::Press : json.contains("move") ? Kind::Move : Kind::Release;
            if (!ReadPosition(json[key], action.position)) return fail(std::string("\"") + key + "\" takes [x, y] in pixels");
        } else if (json.contains("tap")) {
            action.kind = Kind::Tap;
            if (!json["tap"].is_string() || json["tap"].get<std::string>().empty()) {
                return fail("\"tap\" takes the name of a UI object or component");
            }
            action.target = json["tap"].get<std::string>();
        } else {
            action.kind = Kind::Key;
            // None is what an action without a key holds, so it is refused even if its name
            // parses.
            if (!json["key"].is_string() || !ParseEnum(json["key"].get<std::string>(), action.key) ||
                action.key == KeyCode::None) {
                return fail("\"key\" takes a key name such as \"Escape\"");
            }
        }
        scenario._actions.push_back(action);
    }
    // Actions happen in time order whatever order the lines were written in; equal times keep file order.
    std::stable_sort(scenario._actions.begin(), scenario._actions.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
    return scenario;
}

std::vector<std::string> Scenario::ActionsAfter(double endTime) const {
    std::vector<std::string> late;
    for (const Action& action : _actions) {
        // The small margin absorbs rounding, as times are stored as float: 0.1 is held as about
        // 0.1000000015, which must not count as later than a run ending at 0.1.
        if (action.time <= endTime + 1e-6) continue;
        char text[96];
        // %g writes at most 13 characters, so two of them and the fixed words fit in the buffer.
        std::snprintf(text, sizeof text, ": the action at t=%g comes after the run ends at t=%g", action.time,
                      endTime);
        late.push_back(_fileName + ":" + std::to_string(action.line) + text + " and will not happen");
    }
    return late;
}

bool Scenario::Feed(float now, ScriptedInputSource& input, std::string* error) {
    // One call can hand over several actions: with 1.5, 1.6 and 2 waiting, a call at 1.7 sends the
    // first two and stops at the third. The sort in Parse is what lets the loop stop at the first
    // action not yet due.
    while (_next < _actions.size() && _actions[_next].time <= now + 1e-6f) {
        // _next moves on before the action is tried, so a tap that fails is not tried again by a
        // later call.
        const Action& action = _actions[_next++];
        switch (action.kind) {
            case Kind::Press: input.Press(action.position); break;
            case Kind::Move: input.Move(action.position); break;
            case Kind::Release: input.Release(action.position); break;
            case Kind::Key: input.Key(action.key); break;
            case Kind::Tap: {
                // The name is looked up when the tap is due, not in Parse, because the object may
                // appear only during play.
                const RectTransform* target = UiQuery::FindActiveByName(action.target);
                if (target == nullptr) {
                    *error = _fileName + ":" + std::to_string(action.line) + ": no active UI object named \"" +
                             action.target + "\" at t=" + std::to_string(now);
                    return false;
                }
                // Taken once, so the press and the release share the same point.
                const Vector2 centre = UiQuery::ScreenCenter(*target);
                input.Press(centre);
                input.Release(centre);
                break;
            }
        }
    }
    return true;
}
