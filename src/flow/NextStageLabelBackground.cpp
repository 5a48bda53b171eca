/*
 * Switches an Image on or off from the stage progress reports.
 */
#include "flow/NextStageLabelBackground.h"

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void NextStageLabelBackground::Awake() {
    _image = GetComponent<Image>();
    if (_image == nullptr) {
        Log::Error("NextStageLabelBackground " + name() + ": no Image on its object");
        return;
    }
    // Decided anew at each report: 1 lights the badge, and a later report of 0.5 puts it out
    // again.
    _subscriptions.push_back(StagesController::StageProgressChanged.Subscribe(
        [this](float progress) { _image->SetEnabled(progress >= 1); }));
}
