#include "platform/window/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>

namespace {

KeyCode ToKeyCode(int sdlKey) {
    switch (sdlKey) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_e:
            return KeyCode::E;
        case SDLK_i:
            return KeyCode::I;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        default:
            return KeyCode::None;
    }
}

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Mouse events carry whole points: the pixel's centre is where the cursor is.
Vector2 MousePoint(int x, int y) {
    return {x + 0.5f, y + 0.5f};
}

}  // namespace

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch screen also sends its fingers as a mouse; the finger events already carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            const Vector2 point = MousePoint(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                PointerDown(point, Owner::Mouse);
            else
                PointerUp(point, Owner::Mouse);
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            PointerMove(MousePoint(event.motion.x, event.motion.y), Owner::Mouse);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const Vector2 point{event.tfinger.x * _geometry.windowWidth,
                                event.tfinger.y * _geometry.windowHeight};
            if (event.type == SDL_FINGERDOWN) {
                if (_owner != Owner::None) return;  // a second finger is not a second pointer
                _finger = event.tfinger.fingerId;
                PointerDown(point, Owner::Finger);
                return;
            }
            if (_owner == Owner::Finger && event.tfinger.fingerId != _finger) return;
            if (event.type == SDL_FINGERUP)
                PointerUp(point, Owner::Finger);
            else
                PointerMove(point, Owner::Finger);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            KeyEvent(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            return;
        default:
            return;
    }
}

void SdlInputSource::PointerDown(Vector2 windowPoint, Owner owner) {
    if (_owner != Owner::None) return;
    const std::optional<Vector2> game = _geometry.ToGame(windowPoint);
    if (!game) return;
    _owner = owner;
    _queue.push_back({Kind::Press, *game});
}

void SdlInputSource::PointerMove(Vector2 windowPoint, Owner owner) {
    if (_owner != Owner::None) {
        if (_owner == owner) _queue.push_back({Kind::Move, _geometry.ToGameClamped(windowPoint)});
        return;
    }
    // Hovering over a bar says nothing about the game.
    if (const std::optional<Vector2> game = _geometry.ToGame(windowPoint))
        _queue.push_back({Kind::Move, *game});
}

void SdlInputSource::PointerUp(Vector2 windowPoint, Owner owner) {
    if (_owner != owner) return;
    _owner = Owner::None;
    // The release lands where it happened: the move and the release arrive in the same frame.
    _queue.push_back({Kind::Move, _geometry.ToGameClamped(windowPoint)});
    _queue.push_back({Kind::Release, {}});
}

void SdlInputSource::KeyEvent(int sdlKey, bool down, bool repeat) {
    const KeyCode key = ToKeyCode(sdlKey);
    if (key == KeyCode::None || repeat) return;
    _queue.push_back({down ? Kind::KeyDown : Kind::KeyUp, {}, key});
}

void SdlInputSource::ReleaseAll() {
    if (_owner != Owner::None) {
        _owner = Owner::None;
        _queue.push_back({Kind::Release, {}});
    }
    for (KeyCode key : {KeyCode::Escape, KeyCode::Return, KeyCode::Space, KeyCode::E, KeyCode::I, KeyCode::F1,
                        KeyCode::F12, KeyCode::Back})
        _queue.push_back({Kind::KeyUp, {}, key});
}

void SdlInputSource::Poll(InputFrame& frame) {
    frame.pointerPressed = false;
    frame.pointerReleased = false;
    frame.keysPressed.clear();
    frame.keysReleased.clear();
    bool pointerChanged = false;
    std::vector<KeyCode> keysChanged;
    while (!_queue.empty()) {
        const Action action = _queue.front();
        const bool pointer =
            action.kind == Kind::Press || action.kind == Kind::Move || action.kind == Kind::Release;
        // Whatever the pointer did after a press or release waits for the next frame, so the press is seen
        // where it happened; the same goes for a key pressed and released at once.
        if (pointer ? pointerChanged : Contains(keysChanged, action.key)) break;
        _queue.pop_front();
        switch (action.kind) {
            case Kind::Press:
                frame.pointerPosition = action.position;
                frame.pointerPressed = !frame.pointerDown;
                frame.pointerDown = true;
                pointerChanged = true;
                break;
            case Kind::Move:
                frame.pointerPosition = action.position;
                break;
            case Kind::Release:
                if (!frame.pointerDown) break;
                frame.pointerReleased = true;
                frame.pointerDown = false;
                pointerChanged = true;
                break;
            case Kind::KeyDown:
                if (Contains(frame.keysHeld, action.key)) break;
                frame.keysPressed.push_back(action.key);
                frame.keysHeld.push_back(action.key);
                keysChanged.push_back(action.key);
                break;
            case Kind::KeyUp:
                if (!Contains(frame.keysHeld, action.key)) break;
                frame.keysReleased.push_back(action.key);
                std::erase(frame.keysHeld, action.key);
                keysChanged.push_back(action.key);
                break;
        }
    }
}
