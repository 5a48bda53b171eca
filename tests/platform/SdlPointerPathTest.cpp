// From an SDL mouse event in the window to a button's click: the window's pointer source, the engine's input,
// the UI's routing to the topmost target, and the button.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/SdlInputSource.h"
#include "support/GameHarness.h"

namespace {

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    return event;
}

class SdlPointerPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        WindowGeometry geometry;
        geometry.windowWidth = 540;
        geometry.windowHeight = 960;
        geometry.drawableWidth = 540;
        geometry.drawableHeight = 960;
        source.SetGeometry(geometry);
        Input::SetSource(&source);

        Scene& scene = harness.EmptyScene();
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& object = scene.CreateGameObject("Start", &canvas.transform());
        auto& rect = object.AddComponent<RectTransform>();
        // A 640 × 190 button whose centre is 320 reference units above the bottom: (270, 160) in the window's
        // pixels from the bottom left, (270, 800) from its top left.
        rect.anchorMin = rect.anchorMax = {0.5f, 0};
        rect.anchoredPosition = {0, 320};
        rect.sizeDelta = {640, 190};
        object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        click = button->onClick.Subscribe([this] { ++clicks; });
        harness.Step();
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    GameHarness harness;
    SdlInputSource source;
    Button* button = nullptr;
    Subscription click;
    int clicks = 0;
};

TEST_F(SdlPointerPathTest, APressAndReleaseOnTheButtonClicksItOnce) {
    SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 270, 800);
    SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 270, 800);
    source.HandleEvent(down);
    source.HandleEvent(up);  // in the same frame: both must reach the game
    harness.Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlPointerPathTest, AClickBesideTheButtonOrDraggedOffItDoesNothing) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 300));
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 270, 300));
    harness.Step(3);
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 800));
    harness.Step();
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 270, 500));
    harness.Step(3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlPointerPathTest, ADisabledButtonTakesNoClick) {
    button->interactable = false;
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 800));
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 270, 800));
    harness.Step(3);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
