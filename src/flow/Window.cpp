/*
 * Drives a canvas group's alpha from one timer that Update moves up while the window is open and
 * down while it is closed. Only the part from 0 to 1 shows as a fade; a start below 0 delays an
 * opening and a start above 1 delays a closing.
 */
#include "flow/Window.h"

#include <cstdint>

#include "platform/core/Time.h"
#include "platform/events/EventTrace.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace {

// Every window asks every frame; the store is asked again only after it changed.
bool HudHidden() {
    static std::uint64_t readAt = 0;
    static bool hidden = false;
    // Forces the first read, whatever revision the store starts at. These statics are shared by
    // all windows.
    static bool read = false;
    const std::uint64_t revision = Prefs::revision();
    if (!read || readAt != revision) {
        hidden = Prefs::GetInt("HUD_Hidden", 0) == 1;
        readAt = revision;
        read = true;
    }
    return hidden;
}

}  // namespace

void Window::Awake() {
    NameEvents();
    _canvasGroup = GetComponent<CanvasGroup>();
    if (_canvasGroup == nullptr) Log::Error("Window " + name() + ": no CanvasGroup on its object");
}

void Window::NameEvents() {
    if (_namedAfter == name()) return;
    _namedAfter = name();
    Opened.SetName("Window(" + _namedAfter + ").Opened");
    Closed.SetName("Window(" + _namedAfter + ").Closed");
}

// A window raised before it woke, or renamed after, still traces under its object's name.
void Window::RaiseOpened() {
    if (EventTrace::enabled()) NameEvents();
    Opened.Raise();
}

void Window::RaiseClosed() {
    if (EventTrace::enabled()) NameEvents();
    Closed.Raise();
}

void Window::SetInteractive(bool interactive) {
    if (_canvasGroup == nullptr) return;
    _canvasGroup->interactable = interactive;
    _canvasGroup->blocksRaycasts = interactive;
}

void Window::Open() {
    SetInteractive(true);
    _isOpened = true;
    _animationTimer = 0;
    RaiseOpened();
}

// A delay of 2 starts the timer at -6, which takes 2 seconds to reach 0 at three units per second.
// Update makes the group interactive and raises Opened at the end, but only if the group is not
// interactive by then.
void Window::Open(float delay) {
    _isOpened = true;
    _animationTimer = -_animationSpeed * delay;
}

void Window::Close() {
    SetInteractive(false);
    _isOpened = false;
    _animationTimer = 1;
    RaiseClosed();
}

void Window::Close(float delay) {
    Close();
    // Set after Close, which puts the timer at 1. A delay of 2 gives 7, so alpha stays at 1 for 2
    // seconds; Closed has already been raised.
    _animationTimer = _animationSpeed * delay + 1;
}

void Window::OpenInstantly() {
    SetInteractive(true);
    if (_canvasGroup != nullptr) _canvasGroup->alpha = 1;
    _isOpened = true;
    _animationTimer = 1;
    RaiseOpened();
}

void Window::CloseInstantly() {
    SetInteractive(false);
    if (_canvasGroup != nullptr) _canvasGroup->alpha = 0;
    _isOpened = false;
    _animationTimer = 0;
    RaiseClosed();
}

void Window::Update() {
    if (_canvasGroup == nullptr) return;
    _animationTimer += (_isOpened ? 1.0f : -1.0f) * Time::deltaTime() * _animationSpeed;
    const float alpha = Mathf::Clamp01(_animationTimer);
    _canvasGroup->alpha = alpha;
    // Clamp01 returns exactly 1 once the timer has passed it, so the equality is reliable. After a
    // plain Open the group is already interactive, which keeps Opened from being raised twice.
    if (_isOpened && !_canvasGroup->interactable && alpha == 1.0f) {
        SetInteractive(true);
        RaiseOpened();
    }
    // Comes last so that it overrides the fade just written. The timer and the test above use
    // their own values, so a window still finishes opening while the HUD is hidden.
    if (HudHidden()) _canvasGroup->alpha = 0;
}
