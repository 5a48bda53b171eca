/*
 * Writes a percentage when an accuracy is reported, or else a wording looked up through FontMrg at
 * the finish. _currentAccuracy chooses between them, and StageStarted sets it back to -1 so that
 * one stage's figure does not hold back the next stage's wording.
 */
#include "flow/StageResultLabel.h"

#include <cmath>
#include <string>

#include "flow/FontMrg.h"
#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "treatments/engraving/EngraveController.h"

void StageResultLabel::Awake() {
    _label = GetComponent<Text>();
    if (_label == nullptr) {
        Log::Error("StageResultLabel " + name() + ": no Text on its object");
        return;
    }
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { _currentAccuracy = -1; }));
    _subscriptions.push_back(EngraveController::TotalAccuracyChanged.Subscribe(
        [this](float accuracy) { OnAccuracyChanged(accuracy); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
        // An engraving stage keeps its accuracy.
        if (_currentAccuracy != -1) return;
        _label->SetText(FontMrg::GetObjectInfoByID(success ? "COMPLETE" : "Try Again"));
    }));
}

void StageResultLabel::OnAccuracyChanged(float accuracy) {
    // Converting NaN or infinity to int is undefined in C++, so such a value must not reach the
    // cast below.
    if (!std::isfinite(accuracy)) {
        Log::Error("StageResultLabel: an accuracy that is not a number was reported; ignored");
        return;
    }
    _currentAccuracy = accuracy;
    // The cast drops the fraction, so 0.876 is shown as 87%.
    _label->SetText("精确: " + std::to_string(static_cast<int>(accuracy * 100)) + "%");
}
