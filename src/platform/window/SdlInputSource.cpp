#include "platform/window/SdlInputSource.h"

#include <SDL.h>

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
    _actions.Press(*game);
}

void SdlInputSource::PointerMove(Vector2 windowPoint, Owner owner) {
    if (_owner != Owner::None) {
        if (_owner == owner) _actions.Move(_geometry.ToGameClamped(windowPoint));
        return;
    }
    // Hovering over a bar says nothing about the game.
    if (const std::optional<Vector2> game = _geometry.ToGame(windowPoint)) _actions.Move(*game);
}

void SdlInputSource::PointerUp(Vector2 windowPoint, Owner owner) {
    if (_owner != owner) return;
    _owner = Owner::None;
    // The release lands where it happened: the move and the release arrive in the same frame.
    _actions.Move(_geometry.ToGameClamped(windowPoint));
    _actions.Release();
}

void SdlInputSource::KeyEvent(int sdlKey, bool down, bool repeat) {
    const KeyCode key = ToKeyCode(sdlKey);
    if (key == KeyCode::None || repeat) return;
    if (down)
        _actions.KeyDown(key);
    else
        _actions.KeyUp(key);
}

void SdlInputSource::ReleaseAll() {
    if (_owner != Owner::None) {
        _owner = Owner::None;
        _actions.Release();
    }
    // Only the frame knows which keys are down; the fold drops the releases of the others.
    for (KeyCode key : {KeyCode::Escape, KeyCode::Return, KeyCode::Space, KeyCode::E, KeyCode::I, KeyCode::F1,
                        KeyCode::F12, KeyCode::Back})
        _actions.KeyUp(key);
}

void SdlInputSource::Poll(InputFrame& frame) {
    _actions.Fold(frame);
}
