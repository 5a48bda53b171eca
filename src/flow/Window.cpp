#include "flow/Window.h"

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

void Window::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (_canvasGroup == nullptr) Log::Error("Window " + name() + ": no CanvasGroup on its object");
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
    Opened.Raise();
}

void Window::Open(float delay) {
    _isOpened = true;
    _animationTimer = -_animationSpeed * delay;
}

void Window::Close() {
    SetInteractive(false);
    _isOpened = false;
    _animationTimer = 1;
    Closed.Raise();
}

void Window::Close(float delay) {
    Close();
    _animationTimer = _animationSpeed * delay + 1;
}

void Window::OpenInstantly() {
    SetInteractive(true);
    if (_canvasGroup != nullptr) _canvasGroup->alpha = 1;
    _isOpened = true;
    _animationTimer = 1;
    Opened.Raise();
}

void Window::CloseInstantly() {
    SetInteractive(false);
    if (_canvasGroup != nullptr) _canvasGroup->alpha = 0;
    _isOpened = false;
    _animationTimer = 0;
    Closed.Raise();
}

void Window::Update() {
    if (_canvasGroup == nullptr) return;
    _animationTimer += (_isOpened ? 1.0f : -1.0f) * Time::deltaTime() * _animationSpeed;
    const float alpha = Mathf::Clamp01(_animationTimer);
    _canvasGroup->alpha = alpha;
    if (_isOpened && !_canvasGroup->interactable && alpha == 1.0f) {
        SetInteractive(true);
        Opened.Raise();
    }
    if (Prefs::GetInt("HUD_Hidden", 0) == 1) _canvasGroup->alpha = 0;
}
