#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/window/FrameLimiter.h"
#include "platform/window/PixelRect.h"
#include "platform/window/SdlInputSource.h"

struct SDL_Window;
union SDL_Event;

struct DrawableSize {
    int width = 0;
    int height = 0;
};

// The desktop game's window: portrait, resizable, an OpenGL 3.3 core context, the game's 9:16 picture
// letterboxed inside it. Its event pump feeds `input()` and keeps Screen's size equal to the viewport.
class GameWindow {
public:
    static constexpr int defaultWidth = 540;
    static constexpr int defaultHeight = 960;

    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False (logged) when there is no display or no OpenGL 3.3 core; the window is then closed.
    bool Open(const std::string& title, int width = defaultWidth, int height = defaultHeight);
    void Close();
    bool isOpen() const { return _window != nullptr; }

    // Takes every pending event; false once the window was closed, for good.
    bool PollEvents();
    // Clears the whole drawable black (the bars) and copies the bound read framebuffer, `width` × `height`
    // pixels from its bottom left (an offscreen target of the viewport's size), into the viewport.
    void BlitToViewport(int width, int height);
    void SwapBuffers();
    // Sleeps what is left of the frame at Application::targetFrameRate() (60 when unset); not when vsync
    // on a display no faster than that rate already held the swap for the frame.
    void LimitFrameRate();
    // Seconds since the previous call (0 on the first), from the performance counter: the frame's time.
    float TakeFrameTime();

    void SetTitle(const std::string& title);

    // The game's rectangle inside the drawable, in pixels from the bottom left.
    PixelRect viewport() const { return _geometry.viewport(); }
    DrawableSize drawableSize() const { return {_geometry.drawableWidth, _geometry.drawableHeight}; }
    const WindowGeometry& geometry() const { return _geometry; }
    bool vsync() const { return _vsync; }

    SdlInputSource& input() { return _input; }
    // Receives the game controllers' arrivals and departures the event pump takes; empty lets them go.
    void SetControllerEventHandler(std::function<void(const SDL_Event&)> handler) {
        _controllerEvents = std::move(handler);
    }
    SDL_Window* sdlWindow() const { return _window; }

private:
    void UpdateGeometry();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
    bool _closed = false;
    bool _vsync = false;
    int _refreshRate = 0;
    WindowGeometry _geometry;
    SdlInputSource _input;
    std::unique_ptr<FrameLimiter> _limiter;
    uint64_t _lastFrameCount = 0;
    std::function<void(const SDL_Event&)> _controllerEvents;
};
