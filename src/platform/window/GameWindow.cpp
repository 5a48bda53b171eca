/*
 * Runs an SDL window with an OpenGL context, from video start to shutdown, and the per-frame steps
 * around it. Open must succeed before the rest has an effect on the screen; a frame then pumps
 * events, copies its finished picture in, swaps, and only after the swap asks the limiter for a
 * sleep. The geometry is the shared state: UpdateGeometry measures it at opening and on each
 * resize, and the input mapping, Screen and the blit all work from that one measurement.
 */
#include "platform/window/GameWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/gl/GlApi.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* composeFileVariable = "XCOMPOSEFILE";

}  // namespace

GameWindow::~GameWindow() {
    Close();
}

bool GameWindow::Open(const std::string& title, int width, int height) {
    if (_window) {
        Log::Warning("GameWindow: already open");
        return true;
    }
    if (width <= 0 || height <= 0) {
        Log::Error("GameWindow: window size must be positive");
        return false;
    }
    // SDL opens the X input method at its start, which compiles the locale's whole compose table (half a
    // megabyte of text, a sixth of the window's start). The game takes no typed text, so the table it
    // reads is an empty one, unless the player named one; only this process's start sees the setting, not
    // the browser or anything else started later.
    const bool emptyCompose = std::getenv(composeFileVariable) == nullptr;
    if (emptyCompose) setenv(composeFileVariable, "/dev/null", 0);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (emptyCompose) unsetenv(composeFileVariable);
    if (!started) {
        Log::Error(std::string("GameWindow: cannot start video: ") + SDL_GetError());
        return false;
    }
    _videoStarted = true;
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        // The error text is read before Close, whose own SDL calls could replace it.
        Log::Error(std::string("GameWindow: cannot create the window: ") + SDL_GetError());
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        Log::Error(std::string("GameWindow: cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
    // The swap interval belongs to the current context, so this follows MakeCurrent. If it is
    // refused, _vsync is false and LimitFrameRate paces by sleeping alone.
    _vsync = SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode) == 0)
        _refreshRate = mode.refresh_rate;

    _closed = false;
    _limiter = std::make_unique<FrameLimiter>(SDL_GetPerformanceFrequency());
    // Zero marks that no frame has been timed yet, so after a reopening the first frame time is 0
    // and not the whole gap since the earlier window.
    _lastFrameCount = 0;
    // Measured once here so that input and Screen have their sizes without waiting for a resize
    // event.
    UpdateGeometry();
    return true;
}

// Teardown runs in reverse of Open: the context before its window, the window before the video
// subsystem. Each step checks and then resets its own handle or flag, so this can clean up an Open
// that failed halfway, and a second call, such as the destructor's, does nothing more.
void GameWindow::Close() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _videoStarted = false;
    _closed = true;
}

// Window size and drawable size are read together because the input mapping depends on their
// ratio: a window 540 points wide with a drawable of 1080 pixels gives two pixels a point.
void GameWindow::UpdateGeometry() {
    if (!_window) return;
    WindowGeometry geometry;
    SDL_GetWindowSize(_window, &geometry.windowWidth, &geometry.windowHeight);
    SDL_GL_GetDrawableSize(_window, &geometry.drawableWidth, &geometry.drawableHeight);
    _geometry = geometry;
    _input.SetGeometry(geometry);
    const PixelRect rect = geometry.viewport();
    Screen::SetSize(rect.width, rect.height);
}

bool GameWindow::PollEvents() {
    if (!_window || _closed) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // This only sets the flag: the loop still drains the queue, and the window stands
                // until Close.
                _closed = true;
                break;
            case SDL_WINDOWEVENT:
                // Applied at once, so that pointer events later in the queue are mapped with the
                // new size.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateGeometry();
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    _input.ReleaseAll();
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                if (_controllerEvents) _controllerEvents(event);
                break;
            default:
                _input.HandleEvent(event);
                break;
        }
    }
    return !_closed;
}

void GameWindow::BlitToViewport(int width, int height) {
    if (!_window || width <= 0 || height <= 0) return;
    const PixelRect rect = viewport();
    // Only the draw side is bound to the window; the read binding, the picture to copy, is left as
    // the caller set it.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, _geometry.drawableWidth, _geometry.drawableHeight);
    // A scissor left on by earlier drawing would cut both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    // Only the bars round the picture need clearing; the blit covers the rest. A software GL pays for
    // every pixel it clears or filters, so a picture of the window's own size is copied unfiltered.
    const bool covers = rect.x <= 0 && rect.y <= 0 && rect.x + rect.width >= _geometry.drawableWidth &&
                        rect.y + rect.height >= _geometry.drawableHeight;
    if (!covers) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const bool sameSize = rect.width == width && rect.height == height;
    glBlitFramebuffer(0, 0, width, height, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    // This binds the read side to the window as well, so the caller has to bind its source again
    // before the next blit.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GameWindow::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void GameWindow::LimitFrameRate() {
    if (!_limiter) return;
    const int target = Application::targetFrameRate();
    const int rate = target > 0 ? target : FrameLimiter::defaultFrameRate;
    // At a rate of 60, a 60 Hz display can do the pacing, but a 144 Hz one would let frames
    // through too fast and needs the sleep. A refresh rate of 0, SDL's value for an unknown one,
    // also leaves the pacing to the sleep.
    const bool vsyncPaces = _vsync && _refreshRate > 0 && _refreshRate <= rate;
    const uint32_t wait = _limiter->MillisecondsToWait(SDL_GetPerformanceCounter(), rate, vsyncPaces);
    if (wait > 0) SDL_Delay(wait);
}

float GameWindow::TakeFrameTime() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t previous = _lastFrameCount;
    _lastFrameCount = now;
    if (previous == 0) return 0.0f;
    // The counts are subtracted as integers first: the counter itself can be too large for a float
    // to tell neighbouring frames apart, while the difference is small.
    return static_cast<float>(static_cast<double>(now - previous) /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
}

void GameWindow::SetTitle(const std::string& title) {
    if (_window) SDL_SetWindowTitle(_window, title.c_str());
}
