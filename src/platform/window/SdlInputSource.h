#pragma once

#include <cstdint>
#include <deque>

#include "platform/input/InputSource.h"
#include "platform/window/WindowGeometry.h"

union SDL_Event;

// The window's pointer and keys: SDL events are queued as they arrive and handed to the engine in order,
// at most one press or release of the pointer (and of each key) per frame, so a quick tap is never lost.
// The mouse's left button and the first finger are the same pointer.
class SdlInputSource : public InputSource {
public:
    // Events are mapped with the geometry in force when they arrive.
    void SetGeometry(const WindowGeometry& geometry) { _geometry = geometry; }
    const WindowGeometry& geometry() const { return _geometry; }

    void HandleEvent(const SDL_Event& event);
    // Lets go of the pointer and every held key: focus went elsewhere and their releases will never come.
    void ReleaseAll();
    bool idle() const { return _queue.empty(); }

    void Poll(InputFrame& frame) override;

private:
    enum class Kind { Press, Move, Release, KeyDown, KeyUp };
    enum class Owner { None, Mouse, Finger };
    struct Action {
        Kind kind;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };

    void PointerDown(Vector2 windowPoint, Owner owner);
    void PointerMove(Vector2 windowPoint, Owner owner);
    void PointerUp(Vector2 windowPoint, Owner owner);
    void KeyEvent(int sdlKey, bool down, bool repeat);

    WindowGeometry _geometry;
    std::deque<Action> _queue;
    Owner _owner = Owner::None;  // who holds the pointer down, as far as queued events go
    int64_t _finger = 0;
};
