/*
 * Runs scripts of input actions through an InputActionQueue and checks the frame that comes out of
 * each Fold. A case queues all its actions first, then folds the same frame repeatedly, so held
 * keys, pointer state and position carry over while presses and releases last one fold. The queue
 * must be empty after the listed folds, so an action held back too long fails the case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputFrameExpectations.h"
#include "platform/input/InputActionQueue.h"

namespace {

struct FoldCase {
    std::string name;
    InputFrame entry;  // what the frame held before these actions
    std::function<void(InputActionQueue&)> actions;
    // One expected frame per Fold call; the length also sets how many folds are run.
    std::vector<InputFrame> folds;
    size_t maxActions = InputActionQueue::unlimited;
};

TEST(InputActionQueue, FoldsAtMostOnePressOrReleaseOfThePointerAndOfEachKeyPerFrame) {
    const FoldCase cases[] = {
        {"a tap within one frame is pressed, then released",
         {},
         [](InputActionQueue& q) {
             q.Press({10, 10});
             q.Release();
         },
         {{.pointerDown = true, .pointerPressed = true, .pointerPosition = {10, 10}},
          {.pointerReleased = true, .pointerPosition = {10, 10}}}},
        {"moves collapse, but those after a press wait so the press is seen where it happened",
         {},
         [](InputActionQueue& q) {
             // Fold 1 ends on the press at {3, 3}, which overrides the two earlier moves. Applying
             // {4, 4} in that fold would shift the press, so both later moves wait and collapse to
             // {5, 5} in fold 2.
             q.Move({1, 1});
             q.Move({2, 2});
             q.Press({3, 3});
             q.Move({4, 4});
             q.Move({5, 5});
         },
         {{.pointerDown = true, .pointerPressed = true, .pointerPosition = {3, 3}},
          {.pointerDown = true, .pointerPosition = {5, 5}}}},
        {"a move and the release after it share a frame, so the release lands where it happened",
         {.pointerDown = true},
         [](InputActionQueue& q) {
             q.Move({7, 8});
             q.Release();
         },
         {{.pointerReleased = true, .pointerPosition = {7, 8}}}},
        {"a key tapped within one frame is pressed, then released",
         {},
         [](InputActionQueue& q) {
             q.KeyDown(KeyCode::E);
             q.KeyUp(KeyCode::E);
         },
         {{.keysPressed = {KeyCode::E}, .keysHeld = {KeyCode::E}}, {.keysReleased = {KeyCode::E}}}},
        {"the pointer and other keys do not wait behind a key",
         {},
         [](InputActionQueue& q) {
             // E's release is its second change, so it ends fold 1. Space has not changed yet but
             // is queued behind that release, so it also lands in fold 2: actions are never taken
             // out of order.
             q.KeyDown(KeyCode::E);
             q.KeyDown(KeyCode::Escape);
             q.Press({2, 3});
             q.KeyUp(KeyCode::E);
             q.KeyDown(KeyCode::Space);
         },
         {{.pointerDown = true,
           .pointerPressed = true,
           .pointerPosition = {2, 3},
           .keysPressed = {KeyCode::E, KeyCode::Escape},
           .keysHeld = {KeyCode::E, KeyCode::Escape}},
          {.pointerDown = true,
           .pointerPosition = {2, 3},
           .keysPressed = {KeyCode::Space},
           .keysReleased = {KeyCode::E},
           .keysHeld = {KeyCode::Escape, KeyCode::Space}}}},
        {"a press while the pointer is down moves it, is no press and holds nothing back",
         {.pointerDown = true},
         [](InputActionQueue& q) {
             // Were this counted as a press, the release would need a second fold and the queue
             // would not be empty after one.
             q.Press({4, 4});
             q.Release();
         },
         {{.pointerReleased = true, .pointerPosition = {4, 4}}}},
        {"a release while the pointer is up is no release and holds nothing back",
         {},
         [](InputActionQueue& q) {
             q.Release();
             q.Press({6, 6});
         },
         {{.pointerDown = true, .pointerPressed = true, .pointerPosition = {6, 6}}}},
        {"a key pressed while held is held once, and its release still comes in the same frame",
         {.keysHeld = {KeyCode::Escape}},
         [](InputActionQueue& q) {
             // Escape is already held on entry, so the key down adds nothing to keysPressed and
             // leaves the key up free to share the fold.
             q.KeyDown(KeyCode::Escape);
             q.KeyUp(KeyCode::Escape);
         },
         {{.keysReleased = {KeyCode::Escape}}}},
        {"a key released while not held is no release and holds back no press",
         {},
         [](InputActionQueue& q) {
             q.KeyUp(KeyCode::F1);
             q.KeyDown(KeyCode::F1);
         },
         {{.keysPressed = {KeyCode::F1}, .keysHeld = {KeyCode::F1}}}},
        {"a limit on actions per fold counts the dropped ones",
         {},
         [](InputActionQueue& q) {
             // With one action per fold, the key up of a key that is not held still uses up fold 1
             // and yields an empty frame. The two moves, which would otherwise collapse, then take
             // a fold each.
             q.KeyUp(KeyCode::I);
             q.Move({1, 2});
             q.Move({3, 4});
         },
         {{}, {.pointerPosition = {1, 2}}, {.pointerPosition = {3, 4}}},
         1},
    };
    for (const FoldCase& c : cases) {
        InputActionQueue queue;
        InputFrame frame = c.entry;
        c.actions(queue);
        for (size_t i = 0; i < c.folds.size(); ++i) {
            // The frame is both input and output: Fold starts from what the previous fold left in
            // it.
            queue.Fold(frame, c.maxActions);
            ExpectFrame(frame, c.folds[i], c.name + ", fold " + std::to_string(i + 1));
        }
        EXPECT_TRUE(queue.empty()) << c.name;
    }
}

}  // namespace
