/*
 * Runs Dear ImGui over the game's picture and splits the window's events between the two. Open
 * builds the context and both backends and then installs the event filter; Close takes them down
 * in reverse order. Draw lays out a frame and stores the picture's offset and the console's
 * rectangle, which PassToGame uses to decide whether later pointer events reach the game.
 */
#include "platform/debug/ImGuiConsole.h"

#include <filesystem>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/debug/DebugConsole.h"
#include "platform/log/Log.h"
#include "platform/text/FontLibrary.h"

namespace {

// Readable on a phone-sized window without covering all of the play.
constexpr float fontPixels = 18;
constexpr float margin = 8;
constexpr float heightShare = 0.62f;

}  // namespace

ImGuiConsole::~ImGuiConsole() {
    Close();
}

bool ImGuiConsole::Open(SDL_Window* window) {
    if (_open || window == nullptr) return _open;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini beside the game: the layout is the same every run.
    io.IniFilename = nullptr;
    // With an error code, exists reports a failure as false instead of throwing, so the built-in
    // font is used then too.
    std::error_code missing;
    if (std::filesystem::exists(FontLibrary::defaultLatinFontPath, missing)) {
        io.Fonts->AddFontFromFileTTF(FontLibrary::defaultLatinFontPath, fontPixels);
    } else {
        io.Fonts->AddFontDefault();
    }
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.95f;
    if (!ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext())) {
        Log::Error("debug console: ImGui cannot take the window's events");
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("debug console: ImGui cannot draw with this OpenGL");
        // The SDL backend is already running here, so it is shut down before its context goes; a
        // later Open then starts afresh.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    _window = window;
    _open = true;
    // Installed last, because the filter feeds events to ImGui and needs the context and the SDL
    // backend in place.
    SDL_SetEventFilter(&ImGuiConsole::FilterEvent, this);
    return true;
}

void ImGuiConsole::Close() {
    if (!_open) return;
    // The filter goes first, so that no event reaches ImGui once its backends and context are
    // gone.
    SDL_SetEventFilter(nullptr, nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _open = false;
    _window = nullptr;
}

// SDL drops an event for which its filter returns 0.
int ImGuiConsole::FilterEvent(void* self, SDL_Event* event) {
    return static_cast<ImGuiConsole*>(self)->PassToGame(*event) ? 1 : 0;
}

bool ImGuiConsole::PassToGame(const SDL_Event& event) {
    if (!DebugConsole::isOpen()) {
        // Forgets a press taken before the console closed. Left set, it would hold back pointer
        // moves after the console opens again.
        _holdsMouse = false;
        return true;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // ImGui learns where the pointer is only at its next frame, so a press is placed from its own
    // coordinates: one that arrives with the move onto the console is the console's too.
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            _holdsMouse = io.WantCaptureMouse || IsOnConsole(event.button.x, event.button.y);
            return !_holdsMouse;
        case SDL_MOUSEBUTTONUP: {
            // A release follows its press wherever the pointer is now: a drag that began in the
            // game also ends there, even over the console.
            const bool held = _holdsMouse;
            _holdsMouse = false;
            return !held;
        }
        case SDL_MOUSEMOTION:
            return !(_holdsMouse || io.WantCaptureMouse || IsOnConsole(event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL:
            return !(_holdsMouse || io.WantCaptureMouse);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The console's own key and the screenshot key work whatever has the focus.
            if (event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_F12) return true;
            return !io.WantCaptureKeyboard;
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            return !io.WantTextInput;
        default:
            return true;
    }
}

bool ImGuiConsole::IsOnConsole(int x, int y) const {
    // The stored rectangle is relative to the picture, so the offset comes off first: with a left
    // offset of 100, window x 108 becomes 8, the console's left edge. Right and bottom edges are
    // outside, and before the first draw the rectangle is empty and holds no point.
    const float gameX = static_cast<float>(x - _left);
    const float gameY = static_cast<float>(y - _top);
    return gameX >= _consoleX0 && gameX < _consoleX1 && gameY >= _consoleY0 && gameY < _consoleY1;
}

void ImGuiConsole::Draw(int width, int height, int left, int top) {
    if (!_open || !DebugConsole::isOpen() || width <= 0 || height <= 0) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The console lives in the game's picture, not in the whole window with its bars.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    _left = left;
    _top = top;
    // ImGui marks a missing pointer with -FLT_MAX, which must not be shifted.
    if (io.MousePos.x > -FLT_MAX) io.MousePos = ImVec2(io.MousePos.x - left, io.MousePos.y - top);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_Always);
    // A picture of 1080 by 1920 gives a console 1064 wide and about 1190 high.
    ImGui::SetNextWindowSize(ImVec2(width - 2 * margin, height * heightShare), ImGuiCond_Always);
    if (ImGui::Begin("Debug console (F1)", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove)) {
        _ui.BeginFrame();
        DebugConsole::DrawPanels(_ui);
    }
    // Position and size are those of the current window, so they are read before End, which is
    // needed even when Begin returns false.
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    _consoleX0 = at.x;
    _consoleY0 = at.y;
    _consoleX1 = at.x + size.x;
    _consoleY1 = at.y + size.y;
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
