/*
 * Feeds hand-made SDL events to the input source and checks the frames that polling produces.
 * Events queue up in HandleEvent, and each Poll folds as many of them into the frame as one frame
 * can show, leaving the rest for later polls. Positions come out in drawable pixels measured from
 * the bottom left of the picture, while SDL counts window units from the top left. The tests
 * therefore cover both the order of events and the conversion of coordinates.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window/SdlInputSource.h"

namespace {

// The defaults describe the left button of a real mouse, whose id is 0. A test passes
// SDL_TOUCH_MOUSEID as the id to imitate the mouse event that SDL makes from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger coordinates are fractions of the window from 0 to 1, not pixels. The finger id tells
// simultaneous touches apart, so a release must carry the id of its press.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

bool Has(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

class SdlInputSourceTest : public testing::Test {
protected:
    // Window and drawable have the same size here, and it matches the picture's 9:16 shape, so
    // there are no bars and no scaling unless a test sets another geometry.
    SdlInputSourceTest() { source.SetGeometry({540, 960, 540, 960}); }

    // The member frame is kept between polls, because the source updates what is already held in
    // it. Callers get a copy, so an earlier result stays unchanged when the next poll alters the
    // member.
    InputFrame Poll() {
        source.Poll(frame);
        return frame;
    }

    SdlInputSource source;
    InputFrame frame;
};

TEST_F(SdlInputSourceTest, MousePressMoveReleaseArriveInOrder) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900));
    InputFrame pressed = Poll();
    EXPECT_TRUE(pressed.pointerPressed && pressed.pointerDown && !pressed.pointerReleased);
    // A mouse position is the centre of its pixel, hence the added half. The y axis is flipped:
    // 960 - 900.5 = 59.5.
    EXPECT_FLOAT_EQ(pressed.pointerPosition.x, 100.5f);
    EXPECT_FLOAT_EQ(pressed.pointerPosition.y, 59.5f);

    source.HandleEvent(MouseMotion(200, 800));
    InputFrame moved = Poll();
    EXPECT_TRUE(moved.pointerDown && !moved.pointerPressed && !moved.pointerReleased);
    EXPECT_FLOAT_EQ(moved.pointerPosition.x, 200.5f);
    EXPECT_FLOAT_EQ(moved.pointerPosition.y, 159.5f);

    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 210, 790));
    InputFrame released = Poll();
    EXPECT_TRUE(released.pointerReleased && !released.pointerDown);
    EXPECT_FLOAT_EQ(released.pointerPosition.x, 210.5f);
    EXPECT_TRUE(source.idle());
}

// Folding both events into one poll would hide the press from code that looks once per frame, so
// the release waits for the second poll. The third poll shows that neither edge is repeated.
TEST_F(SdlInputSourceTest, APressAndReleaseInOneFrameAreBothSeenOverTwoPolls) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 100));
    InputFrame first = Poll();
    EXPECT_TRUE(first.pointerPressed && first.pointerDown && !first.pointerReleased);
    InputFrame second = Poll();
    EXPECT_TRUE(second.pointerReleased && !second.pointerDown && !second.pointerPressed);
    InputFrame third = Poll();
    EXPECT_FALSE(third.pointerPressed || third.pointerReleased || third.pointerDown);
}

TEST_F(SdlInputSourceTest, MovesWithinAFrameCollapseButWaitBehindAPress) {
    source.HandleEvent(MouseMotion(10, 10));
    source.HandleEvent(MouseMotion(20, 20));
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 30));
    source.HandleEvent(MouseMotion(40, 40));
    source.HandleEvent(MouseMotion(50, 50));
    // The first poll takes both early moves and the press. The later moves must wait, or the press
    // would seem to happen at 50 instead of 30; the second poll then takes the two of them
    // together.
    InputFrame first = Poll();
    EXPECT_TRUE(first.pointerPressed);
    EXPECT_FLOAT_EQ(first.pointerPosition.x, 30.5f);  // pressed where the press happened
    InputFrame second = Poll();
    EXPECT_FLOAT_EQ(second.pointerPosition.x, 50.5f);
    EXPECT_TRUE(source.idle());
}

TEST_F(SdlInputSourceTest, APressOnALetterboxBarIsIgnoredWithItsRelease) {
    // An 800 high picture is 450 wide, which leaves bars of (1280 - 450) / 2 = 415 on the left and
    // right. The press at x = 100 falls on the left bar, and the move to 600 gives 600.5 - 415 =
    // 185.5.
    source.SetGeometry({1280, 800, 1280, 800});
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 400));
    source.HandleEvent(MouseMotion(600, 400));
    // This release is over the picture, yet it must be dropped because its press was. The extra
    // poll at the end makes sure it does not turn up late.
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 600, 400));
    InputFrame first = Poll();
    EXPECT_FALSE(first.pointerPressed || first.pointerDown || first.pointerReleased);
    EXPECT_FLOAT_EQ(first.pointerPosition.x, 185.5f);  // hovering over the picture still moves the pointer
    EXPECT_FALSE(Poll().pointerReleased);
}

TEST_F(SdlInputSourceTest, ADragOffThePictureStaysOnItsEdgeAndStillReleases) {
    source.SetGeometry({1280, 800, 1280, 800});
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 600, 400));
    Poll();
    source.HandleEvent(MouseMotion(1200, 400));
    InputFrame dragged = Poll();
    EXPECT_TRUE(dragged.pointerDown);
    // Unclamped, x would be 1200.5 - 415 = 785.5. It is held at 449, the last column of the 450
    // wide picture, and the release below the window is likewise held at y = 0.
    EXPECT_FLOAT_EQ(dragged.pointerPosition.x, 449);
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 1200, 900));
    InputFrame released = Poll();
    EXPECT_TRUE(released.pointerReleased);
    EXPECT_FLOAT_EQ(released.pointerPosition.y, 0);
}

TEST_F(SdlInputSourceTest, FingersAreNormalisedToTheWindowAndScaledToDrawablePixels) {
    // The drawable has twice the window's resolution, as on a high-density display. The finger
    // lands at 0.5 × 1080 = 540 and, with y flipped, (1 - 0.25) × 1920 = 1440. No half pixel is
    // added, since a fraction is not a pixel index.
    source.SetGeometry({540, 960, 1080, 1920});
    source.HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    InputFrame pressed = Poll();
    EXPECT_TRUE(pressed.pointerPressed);
    EXPECT_FLOAT_EQ(pressed.pointerPosition.x, 540);
    EXPECT_FLOAT_EQ(pressed.pointerPosition.y, 1440);
    source.HandleEvent(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    InputFrame released = Poll();
    EXPECT_TRUE(released.pointerReleased);
    EXPECT_FLOAT_EQ(released.pointerPosition.y, 960);
}

TEST_F(SdlInputSourceTest, MouseAndTouchAreOnePointer) {
    // A touch screen reports the finger, then the same finger again as a mouse.
    source.HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1));
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2));     // a second finger
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));  // the real mouse, while the finger holds
    source.HandleEvent(Finger(SDL_FINGERUP, 0.1f, 0.1f, 2));
    // Only the finger that made the press may end it. Of the six events, just its press and this
    // release take effect, so two polls empty the queue, and the release is at 0.5 × 540 = 270.
    source.HandleEvent(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Poll().pointerPressed);
    InputFrame second = Poll();
    EXPECT_TRUE(second.pointerReleased);
    EXPECT_FLOAT_EQ(second.pointerPosition.x, 270);
    EXPECT_TRUE(source.idle());
}

TEST_F(SdlInputSourceTest, OnlyTheLeftButtonIsThePointer) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(Poll().pointerPressed);
}

TEST_F(SdlInputSourceTest, AKeyPressedAndReleasedInOneFrameIsSeenOverTwoPolls) {
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));  // auto-repeat
    source.HandleEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    InputFrame first = Poll();
    EXPECT_TRUE(Has(first.keysPressed, KeyCode::Escape) && Has(first.keysHeld, KeyCode::Escape));
    InputFrame second = Poll();
    EXPECT_TRUE(Has(second.keysReleased, KeyCode::Escape));
    EXPECT_TRUE(second.keysPressed.empty() && second.keysHeld.empty());
}

TEST_F(SdlInputSourceTest, MapsTheGamesKeysAndIgnoresOthers) {
    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_e, KeyCode::E},         {SDLK_i, KeyCode::I},
        {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},     {SDLK_RETURN, KeyCode::Return},
        {SDLK_SPACE, KeyCode::Space},   {SDLK_AC_BACK, KeyCode::Back}};
    // Different keys can all go down in one poll, and they are reported in the order of their
    // events.
    for (const auto& [sdl, key] : keys) source.HandleEvent(Key(SDL_KEYDOWN, sdl));
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_q));
    InputFrame frame = Poll();
    // The size is asserted first because the loop below indexes the result. It also proves that
    // the unmapped Q key added nothing.
    ASSERT_EQ(frame.keysPressed.size(), std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(frame.keysPressed[i], keys[i].second);
}

TEST_F(SdlInputSourceTest, ReleaseAllLetsGoOfThePointerAndHeldKeys) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
    // The press must reach the frame before ReleaseAll, so that there is something held to let go.
    Poll();
    source.ReleaseAll();
    InputFrame frame = Poll();
    EXPECT_TRUE(frame.pointerReleased && !frame.pointerDown);
    EXPECT_TRUE(Has(frame.keysReleased, KeyCode::Space) && frame.keysHeld.empty());
    EXPECT_EQ(frame.keysReleased.size(), 1u);
}

TEST_F(SdlInputSourceTest, PressesNothingHeldAndReleasesNothingUpAsEverySourceFolds) {
    // The frame starts with the pointer and Escape already held, as if another source had pressed
    // them. The press then only moves the pointer, Escape is not pressed a second time, and the
    // release of Space, which is not held, leaves no trace.
    frame.pointerDown = true;
    frame.keysHeld = {KeyCode::Escape};
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900));
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    source.HandleEvent(Key(SDL_KEYUP, SDLK_SPACE));
    InputFrame folded = Poll();
    EXPECT_TRUE(folded.pointerDown && !folded.pointerPressed);
    EXPECT_FLOAT_EQ(folded.pointerPosition.x, 100.5f);
    EXPECT_TRUE(folded.keysPressed.empty() && folded.keysReleased.empty());
    EXPECT_EQ(folded.keysHeld, std::vector<KeyCode>{KeyCode::Escape});
}

}  // namespace
