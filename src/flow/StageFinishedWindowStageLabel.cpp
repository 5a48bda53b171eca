/*
 * Fills a Text with the number of the stage that has just finished and switches the Text off at
 * the next stage request.
 */
#include "flow/StageFinishedWindowStageLabel.h"

#include <fmt/format.h>

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void StageFinishedWindowStageLabel::Awake() {
    _label = GetComponent<Text>();
    if (_label == nullptr) {
        Log::Error("StageFinishedWindowStageLabel " + name() + ": no Text on its object");
        return;
    }
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int, StageConfig*) { _label->SetEnabled(false); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int stage, bool, bool) {
        // The event counts from 0, so stage 0 is written as 关卡 1.
        _label->SetText(fmt::format("关卡 {0}", stage + 1));
        _label->SetEnabled(true);
    }));
}
