/*
 * Rewrites a Text from the number carried by StageStarted.
 */
#include "flow/NextStageLabel.h"

#include <string>

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void NextStageLabel::Awake() {
    _label = GetComponent<Text>();
    if (_label == nullptr) {
        Log::Error("NextStageLabel " + name() + ": no Text on its object");
        return;
    }
    // The event counts stages from 0, so stage 4 is the player's fifth and the label must read 6.
    _subscriptions.push_back(StagesController::StageStarted.Subscribe(
        [this](int stage, StageConfig*) { _label->SetText(std::to_string(stage + 2)); }));
}
