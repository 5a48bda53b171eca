/*
 * Tints an Image from the success flag of StageFinished and leaves that colour until the next
 * finish; a skipped stage arrives as a success and gets successColor.
 */
#include "flow/StageFinishedLabelBackground.h"

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void StageFinishedLabelBackground::Awake() {
    _targetImage = GetComponent<Image>();
    if (_targetImage == nullptr) {
        Log::Error("StageFinishedLabelBackground " + name() + ": no Image on its object");
        return;
    }
    _subscriptions.push_back(StagesController::StageFinished.Subscribe(
        [this](int, bool success, bool) { _targetImage->SetColor(success ? successColor : failureColor); }));
}
