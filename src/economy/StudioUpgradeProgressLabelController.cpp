/*
 * Writes each ProgressChanged as a percentage into the Text on the same object, which is looked up
 * once in Awake.
 */
#include "economy/StudioUpgradeProgressLabelController.h"

#include <string>

#include "economy/StudioUpgradesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void StudioUpgradeProgressLabelController::Awake() {
    _label = GetComponent<Text>();
    if (_label == nullptr)
        Log::Error("StudioUpgradeProgressLabelController " + name() + ": no Text on its object");
    _subscriptions.push_back(
        StudioUpgradesController::ProgressChanged.Subscribe([this](int points, int cost) {
            // Widened before the multiplication so that points x 100 cannot overflow an int. With
            // 2 points of 3 it gives 66.
            const long long percent = cost == 0 ? 0 : static_cast<long long>(points) * 100 / cost;
            if (Text* label = _label) label->SetText(std::to_string(percent) + "%");
        }));
}
