/*
 * Turns each normalised position event into one opening share that drives both jaws, so no
 * per-frame update is needed.
 */
#include "tools/ToolExtractorController.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "tools/ToolMover.h"

void ToolExtractorController::Awake() {
    if (topPart == nullptr || botPart == nullptr) {
        Log::Error(fmt::format("ToolExtractorController '{}' is missing a jaw", name()));
    }
    _subscriptions.push_back(ToolMover::ToolNormalizedPositionChanged.Subscribe(
        [this](float horizontal, float vertical) { OnPositionChanged(horizontal, vertical); }));
}

void ToolExtractorController::OnPositionChanged(float, float vertical) {
    const float d = _openDistance;
    float a = 0;
    // Without an opening range the jaws have nowhere to open over, so they stay shut.
    if (d > 0) {
        // With _openDistance at 0.3 the jaws are shut between 0.3 and 0.7 and fully open at 0 and
        // 1. A vertical of 0.15 gives a = 0.5, which turns the top to -5 degrees and the bottom to
        // 20.
        if (vertical - d <= 0) {
            a = (d - vertical) / d;
        } else if (vertical + d > 1) {
            a = (vertical + d - 1) / d;
        }
    }
    if (topPart != nullptr) topPart->SetLocalEulerAngles({0, 0, Mathf::Lerp(0, -_topPartRotation, a)});
    if (botPart != nullptr) botPart->SetLocalEulerAngles({0, 0, Mathf::Lerp(0, _botPartRotation, a)});
}
