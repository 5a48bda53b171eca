/*
 * Opens real game windows on an X display and checks how they handle events, the title, the
 * compose variable, clicks and the area the picture fills. A test pushes an SDL event first, calls
 * PollEvents to deliver it, and only then looks at the window or its input. The global Screen size
 * is shared by the tests, so the fixture puts it back after each one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "platform/core/Screen.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderTarget.h"
#include "platform/log/Log.h"
#include "platform/window/GameWindow.h"

namespace {

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as unset. Skipping here ends SetUp and keeps the test body from
        // running.
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY: the window test needs an X server (try Xvfb)";
    }
    // The window sets the game's screen size; the tests after this one expect theirs back.
    void TearDown() override { Screen::SetSize(_width, _height); }

private:
    // Read while the fixture is constructed, before the test body can open a window that changes
    // the size.
    int _width = Screen::width();
    int _height = Screen::height();
};

TEST_F(WindowTest, OpensPollsSwapsAndReportsTheClose) {
    GameWindow window;
    ASSERT_TRUE(window.Open("Molar Studio test"));
    EXPECT_EQ(window.viewport(),
              (PixelRect{0, 0, window.drawableSize().width, window.drawableSize().height}));
    EXPECT_EQ(Screen::width(), window.viewport().width);
    EXPECT_EQ(Screen::height(), window.viewport().height);
    EXPECT_TRUE(window.PollEvents());
    window.SwapBuffers();
    window.SetTitle("renamed");
    EXPECT_STREQ(SDL_GetWindowTitle(window.sdlWindow()), "renamed");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // This poll takes the quit event off the queue, so the next one has to answer from what the
    // window remembers.
    EXPECT_FALSE(window.PollEvents());
    EXPECT_FALSE(window.PollEvents());  // closed stays closed
}

// The window starts with an empty compose table (it takes no typed text), but what is started later, the
// browser above all, gets the environment as the player left it.
TEST_F(WindowTest, LeavesTheComposeSettingAsItFoundIt) {
    const char* const cases[] = {nullptr, "/home/player/.XCompose"};
    for (const char* given : cases) {
        SCOPED_TRACE(given != nullptr ? given : "not set");
        if (given != nullptr) {
            setenv("XCOMPOSEFILE", given, 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
        {
            // The inner scope destroys this window before the next case changes the variable.
            GameWindow window;
            ASSERT_TRUE(window.Open("Molar Studio test"));
            const char* after = std::getenv("XCOMPOSEFILE");
            if (given != nullptr) {
                ASSERT_NE(after, nullptr);
                EXPECT_STREQ(after, given);
            } else {
                EXPECT_EQ(after, nullptr) << after;
            }
        }
    }
    unsetenv("XCOMPOSEFILE");
}

TEST_F(WindowTest, PumpedClicksReachItsInputInGamePixels) {
    GameWindow window;
    ASSERT_TRUE(window.Open("Molar Studio test"));
    window.PollEvents();
    // Input that came with opening the window is drained, so the frame polled below holds the
    // pushed click alone.
    while (!window.input().idle()) {
        InputFrame discard;
        window.input().Poll(discard);
    }
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 20;
    SDL_PushEvent(&click);
    ASSERT_TRUE(window.PollEvents());
    InputFrame frame;
    window.input().Poll(frame);
    // Drawable pixels per window point. With a scale of 2 and a drawable height of 1920, the click
    // at (10, 20) lands at x = 10.5 * 2 = 21 and y = 1920 - 41 = 1879: pixel centres, with y
    // counted from the bottom.
    const float scale = static_cast<float>(window.drawableSize().height) / window.geometry().windowHeight;
    EXPECT_TRUE(frame.pointerPressed);
    EXPECT_FLOAT_EQ(frame.pointerPosition.x, 10.5f * scale);
    EXPECT_FLOAT_EQ(frame.pointerPosition.y, window.drawableSize().height - 20.5f * scale);
}

TEST_F(WindowTest, AWideWindowShowsThePictureBetweenBlackBars) {
    GameWindow window;
    ASSERT_TRUE(window.Open("Molar Studio test", 1280, 800));
    const PixelRect rect = window.viewport();
    ASSERT_GT(rect.x, 0);
    EXPECT_EQ(Screen::width(), rect.width);

    // The target has the viewport's exact size, so the blit needs no scaling.
    GlRenderTarget target(rect.width, rect.height);
    ASSERT_TRUE(target.valid());
    target.Bind();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window.BlitToViewport(rect.width, rect.height);

    auto pixelAt = [](int x, int y) {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
    };
    // The back buffer is read before SwapBuffers, since its content is undefined after a swap.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    EXPECT_EQ(pixelAt(rect.x / 2, rect.height / 2), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(pixelAt(rect.x + rect.width / 2, rect.height / 2), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixelAt(rect.x + rect.width + 5, rect.height / 2), (std::array<int, 3>{0, 0, 0}));
    window.SwapBuffers();
}

}  // namespace
