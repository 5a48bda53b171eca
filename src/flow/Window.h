#pragma once

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CanvasGroup;

// The base of every interface window: fades its canvas group in and out at three alpha units per second
// and tells its own listeners when it has opened or closed. The object stays active while closed, so the
// window keeps stepping its fade; only the canvas group hides it.
class Window : public Component {
public:
    // Each window's own: traced as "Window(<object name>).Opened", so that a trace tells windows apart.
    Event<> Opened{"Window.Opened"};
    Event<> Closed{"Window.Closed"};

    void Awake() override;
    void Update() override;

    // Interactive at once; fades in over a third of a second.
    void Open();
    // Stays transparent and ignores touches for `delay` seconds, then fades in; interactivity and Opened
    // come when the fade completes.
    void Open(float delay);
    void Close();
    // Stays fully visible for `delay` seconds, then fades out; not interactive from the call.
    void Close(float delay);
    void OpenInstantly();
    void CloseInstantly();

    bool IsOpened() const { return _isOpened; }
    // The fade position: never clamped, it runs on past 1 while open and below 0 while closed.
    float animationTimer() const { return _animationTimer; }
    CanvasGroup* canvasGroup() const { return _canvasGroup; }

private:
    void SetInteractive(bool interactive);
    void RaiseOpened();
    void RaiseClosed();
    // Names the events after the object, again if it was renamed since.
    void NameEvents();

    Ref<CanvasGroup> _canvasGroup;
    bool _isOpened = false;
    static constexpr float _animationSpeed = 3;
    float _animationTimer = 0;
    std::string _namedAfter;
};
