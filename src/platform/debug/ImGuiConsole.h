#pragma once

#include "platform/debug/ImGuiDebugUi.h"

struct SDL_Window;
union SDL_Event;

// The debug console of a development run: a Dear ImGui window over the game's picture with every panel
// of DebugConsole, open while DebugConsole::isOpen(). While it is open it sees the window's events
// before the game does and keeps those it uses: a click on the console, the typing into its fields.
// One at a time: it holds the process's ImGui context and the window's event filter.
class ImGuiConsole {
public:
    ImGuiConsole() = default;
    ~ImGuiConsole();
    ImGuiConsole(const ImGuiConsole&) = delete;
    ImGuiConsole& operator=(const ImGuiConsole&) = delete;

    // Needs the window's OpenGL context current. False (logged) when ImGui could not start.
    bool Open(SDL_Window* window);
    void Close();

    // Draws into the framebuffer bound now, `width` × `height` pixels: the game's picture, which sits
    // `left` and `top` pixels into the window. Nothing while the console is closed.
    void Draw(int width, int height, int left, int top);

private:
    static int FilterEvent(void* self, SDL_Event* event);
    // False for an event the console used, which the game must not see.
    bool PassToGame(const SDL_Event& event);
    // Whether a window point (from its top left) is on the console as it was last drawn.
    bool IsOnConsole(int x, int y) const;

    SDL_Window* _window = nullptr;
    bool _open = false;
    // A press the console took: its release is the console's too.
    bool _holdsMouse = false;
    int _left = 0;
    int _top = 0;
    // The console's rectangle in the game's picture, from the last frame that drew it.
    float _consoleX0 = 0, _consoleY0 = 0, _consoleX1 = 0, _consoleY1 = 0;
    ImGuiDebugUi _ui;
};
