/*
 * Passes the stage loop on to one promotion slot: a stage request shows it, the stage's start
 * closes it. Without a slot set, both do nothing.
 */
#include "monetization/PushItemButton.h"

#include "flow/StagesController.h"
#include "monetization/ZorPushItem.h"

void PushItemButton::Awake() {
    _subscriptions.push_back(
        StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig*) { Show(); }));
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) { Hide(); }));
}

void PushItemButton::Show() {
    if (zorPushItem != nullptr) zorPushItem->Show();
}

void PushItemButton::Hide() {
    if (zorPushItem != nullptr) zorPushItem->Close();
}
