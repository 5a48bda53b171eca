#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

class ScriptedInputSource;

// Timed input actions read from a file, one JSON object per line:
//   {"t":1.5,"press":[540,900]}  {"t":1.6,"move":[600,900]}  {"t":1.7,"release":[600,900]}
//   {"t":2,"tap":"StartGameButton"}  {"t":3,"key":"Escape"}
// Positions are pixels from the bottom left. A tap presses and releases at the centre of the first active
// UI object whose name, or whose component's class name, is the one given. It is how a bug is replayed and
// how tests and testers drive exact inputs.
class Scenario {
public:
    enum class Kind { Press, Move, Release, Tap, Key };
    struct Action {
        float time = 0;
        Kind kind = Kind::Press;
        Vector2 position;
        std::string target;
        KeyCode key = KeyCode::None;
        int line = 0;
    };

    // Nothing, with *error naming the file and line, when the file cannot be read or a line is wrong.
    static std::optional<Scenario> Load(const std::filesystem::path& file, std::string* error);
    static std::optional<Scenario> Parse(const std::string& text, const std::string& fileName, std::string* error);

    // Hands every action that is due at game time `now` to the input. False, with *error, when a tap
    // names no active UI object.
    bool Feed(float now, ScriptedInputSource& input, std::string* error);
    // A line for each action that a run ending at game time `endTime` would never reach.
    std::vector<std::string> ActionsAfter(double endTime) const;
    bool finished() const { return _next >= _actions.size(); }
    const std::vector<Action>& actions() const { return _actions; }

private:
    std::vector<Action> _actions;
    size_t _next = 0;
    std::string _fileName;
};
