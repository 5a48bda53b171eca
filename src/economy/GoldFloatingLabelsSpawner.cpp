/*
 * Launches a floating label at the tool's last position for each gold payment. The payment event
 * carries only an amount, so the position is remembered from ToolMover's event and read in Spawn.
 * Labels become children of this object, whose frame their positions count in.
 */
#include "economy/GoldFloatingLabelsSpawner.h"

#include "economy/GoldController.h"
#include "economy/GoldFloatingLabel.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "tools/ToolMover.h"

void GoldFloatingLabelsSpawner::Awake() {
    if (labelTemplate == nullptr)
        Log::Error("GoldFloatingLabelsSpawner " + name() + ": no label template; no floating labels");
    _subscriptions.push_back(ToolMover::ToolNormalizedPositionChanged.Subscribe([this](float x, float y) {
        // Kept normalized; Spawn scales it, so (0.5, 0.5) starts a label at (-500, 400).
        _toolPosition = {x, y};
    }));
    _subscriptions.push_back(
        GoldController::RequestFloatingLabel.Subscribe([this](int amount) { Spawn(amount); }));
}

void GoldFloatingLabelsSpawner::Spawn(int amount) {
    if (labelTemplate == nullptr) return;
    GameObject& object = Instantiate(*labelTemplate, &transform());
    auto* label = object.GetComponent<GoldFloatingLabel>();
    if (label == nullptr) {
        Log::Error("GoldFloatingLabelsSpawner: the template \"" + labelTemplate->name +
                   "\" builds no GoldFloatingLabel");
        Destroy(object);
        return;
    }
    // The horizontal factor is negative: the tool reports 0 at its rightmost on screen.
    label->Setup({-1000 * _toolPosition.x, 800 * _toolPosition.y}, amount);
}
