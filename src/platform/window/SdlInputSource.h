#pragma once

#include <cstdint>

#include "platform/input/InputActionQueue.h"
#include "platform/input/InputSource.h"
#include "platform/window/WindowGeometry.h"

union SDL_Event;

// The window's pointer and keys: SDL events are mapped to game pixels and queued as they arrive, then
// folded into frames as InputActionQueue does for every source. The mouse's left button and the first
// finger are the same pointer.
class SdlInputSource : public InputSource {
public:
    // Events are mapped with the geometry in force when they arrive.
    void SetGeometry(const WindowGeometry& geometry) { _geometry = geometry; }
    const WindowGeometry& geometry() const { return _geometry; }

    void HandleEvent(const SDL_Event& event);
    // Lets go of the pointer and every held key: focus went elsewhere and their releases will never come.
    void ReleaseAll();
    bool idle() const { return _actions.empty(); }

    void Poll(InputFrame& frame) override;

private:
    enum class Owner { None, Mouse, Finger };

    void PointerDown(Vector2 windowPoint, Owner owner);
    void PointerMove(Vector2 windowPoint, Owner owner);
    void PointerUp(Vector2 windowPoint, Owner owner);
    void KeyEvent(int sdlKey, bool down, bool repeat);

    WindowGeometry _geometry;
    InputActionQueue _actions;
    Owner _owner = Owner::None;  // who holds the pointer down, as far as queued events go
    int64_t _finger = 0;
};
