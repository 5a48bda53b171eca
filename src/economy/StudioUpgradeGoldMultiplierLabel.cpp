/*
 * Turns each StudioLevelChanged into the bonus text on the Text beside it. The level comes with
 * the event and the step per level from the injected GoldConfig, and Format combines the two
 * without touching the component.
 */
#include "economy/StudioUpgradeGoldMultiplierLabel.h"

#include <cstdio>
#include <string>

#include "economy/GoldConfig.h"
#include "economy/StudioUpgradesController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void StudioUpgradeGoldMultiplierLabel::Inject(Container& container) {
    _config = container.Resolve<GoldConfig>();
}

void StudioUpgradeGoldMultiplierLabel::Awake() {
    _label = GetComponent<Text>();
    if (_label == nullptr)
        Log::Error("StudioUpgradeGoldMultiplierLabel " + name() + ": no Text on its object");
    _subscriptions.push_back(StudioUpgradesController::StudioLevelChanged.Subscribe([this](int level) {
        // Without a config the step is 0, so any level above 0 reads +0%.
        const float perLevel = _config != nullptr ? _config->upgradePerLevelGoldMultiplier : 0.0f;
        if (Text* label = _label) label->SetText(Format(level, perLevel));
    }));
}

std::string StudioUpgradeGoldMultiplierLabel::Format(int level, float perLevel) {
    if (level == 0) return {};
    // Seven significant digits hide the float's tail: 0.1 x 3 x 100 reads 30, not 30.0000012.
    const float percent = perLevel * static_cast<float>(level) * 100;
    // Seven significant digits with sign, point and exponent stay well under 32 characters.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(percent));
    return std::string("收益 +") + digits + "%";
}
