/*
 * Rewrites the stage caption on each spawn request; stages are numbered from 0, so stage 4 shows
 * as 5. Without a Text nothing is subscribed, so the callback can use _label unchecked.
 */
#include "flow/CurrentStageLabel.h"

#include <string>

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void CurrentStageLabel::Awake() {
    _label = GetComponent<Text>();
    if (_label == nullptr) {
        Log::Error("CurrentStageLabel " + name() + ": no Text on its object");
        return;
    }
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int stage, StageConfig*) { _label->SetText("关卡 " + std::to_string(stage + 1)); }));
}
