/*
 * Ties the Window on its own object to two StagesController events, so the stage loop alone
 * decides when it shows.
 */
#include "flow/MainMenuWindow.h"

#include "flow/StagesController.h"
#include "flow/Window.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

void MainMenuWindow::Awake() {
    _targetWindow = GetComponent<Window>();
    if (_targetWindow == nullptr) Log::Error("MainMenuWindow " + name() + ": no Window on its object");
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig*) {
        // Checked at each raise, because a missing Window is only logged and both subscriptions
        // are still made.
        if (_targetWindow != nullptr) _targetWindow->Open();
    }));
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) {
        if (_targetWindow != nullptr) _targetWindow->Close();
    }));
}
