#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputFrameExpectations.h"
#include "platform/input/ScriptedInputSource.h"

namespace {

// The script does not own the frame: the engine's frame may already hold the pointer or a key when a
// script starts (another source pressed it), or may have been cleared under a running script (Engine::Reset
// clears the engine's frame and leaves the script's queue). Neither may make the game see a press of what
// is held or a release of what is not.
struct ScriptCase {
    std::string name;
    InputFrame entry;
    std::function<void(ScriptedInputSource&)> script;
    std::vector<InputFrame> polls;
    int clearedBeforePoll = -1;  // the frame is cleared before this poll
};

TEST(ScriptedInputSource, NeverPressesWhatIsHeldNorReleasesWhatIsNot) {
    const ScriptCase cases[] = {
        {"a press while the pointer is down moves it but is no second press",
         {.pointerDown = true},
         [](ScriptedInputSource& s) {
             s.Press({10, 20});
         },
         {{.pointerDown = true, .pointerPosition = {10, 20}}}},
        {"a release while the pointer is up is no release",
         {.pointerPosition = {5, 5}},
         [](ScriptedInputSource& s) { s.Release(); },
         {{.pointerPosition = {5, 5}}}},
        {"a key pressed while held is held once and released once",
         {.keysHeld = {KeyCode::Escape}},
         [](ScriptedInputSource& s) { s.Key(KeyCode::Escape); },
         {{.keysHeld = {KeyCode::Escape}}, {.keysReleased = {KeyCode::Escape}}}},
        {"a key pressed beside a held one joins it",
         {.keysHeld = {KeyCode::E}},
         [](ScriptedInputSource& s) { s.Key(KeyCode::Space); },
         {{.keysPressed = {KeyCode::Space}, .keysHeld = {KeyCode::E, KeyCode::Space}},
          {.keysReleased = {KeyCode::Space}, .keysHeld = {KeyCode::E}}}},
        {"a key the cleared frame no longer holds is not released",
         {},
         [](ScriptedInputSource& s) { s.Key(KeyCode::E); },
         {{.keysPressed = {KeyCode::E}, .keysHeld = {KeyCode::E}}, {}},
         1},
    };
    for (const ScriptCase& c : cases) {
        ScriptedInputSource source;
        InputFrame frame = c.entry;
        c.script(source);
        for (size_t i = 0; i < c.polls.size(); ++i) {
            if (static_cast<int>(i) == c.clearedBeforePoll) frame = InputFrame{};
            source.Poll(frame);
            ExpectFrame(frame, c.polls[i], c.name + ", poll " + std::to_string(i + 1));
        }
        EXPECT_TRUE(source.idle()) << c.name;
    }
}

}  // namespace
