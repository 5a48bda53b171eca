/*
 * Turns a button's click into RequestGameStart, disables the button on StageStarted, and has
 * Update enable it again when the countdown begun by RequestNextStage runs out.
 */
#include "flow/StartGameButton.h"

#include "flow/ContinueButton.h"
#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void StartGameButton::Awake() {
    _button = GetComponent<Button>();
    if (_button == nullptr) {
        Log::Error("StartGameButton " + name() + ": no Button on its object");
    } else {
        _subscriptions.push_back(_button->onClick.Subscribe([] { RequestGameStart.Raise(); }));
    }
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) {
        // This handler is subscribed even when Awake found no button, hence the check.
        if (_button != nullptr) _button->interactable = false;
    }));
    _subscriptions.push_back(ContinueButton::RequestNextStage.Subscribe([this] { counting = true; }));
}

void StartGameButton::Update() {
    if (!counting) return;
    _interactiveTimer -= Time::deltaTime();
    if (_interactiveTimer > 0) return;
    // Reset on expiry rather than at the start of a count, so the shorter initial value serves the
    // first countdown only.
    _interactiveTimer = 1;
    counting = false;
    if (_button != nullptr) _button->interactable = true;
}
