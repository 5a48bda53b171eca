/*
 * Subscribes on Awake to the claim of a studio upgrade and passes it to OnUpgradeClaimed, which
 * does nothing.
 */
#include "settings/RateUsController.h"

#include "economy/StudioUpgradedWindow.h"
#include "game/FeaturesListConfig.h"
#include "platform/di/Container.h"

void RateUsController::Inject(Container& container) {
    _featuresConfig = container.Resolve<FeaturesListConfig>();
}

void RateUsController::Awake() {
    _subscription = StudioUpgradedWindow::UpgradeClaimed.Subscribe([this] { OnUpgradeClaimed(); });
}
