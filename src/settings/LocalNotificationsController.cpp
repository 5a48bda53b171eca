/*
 * Resolves the features config on injection and raises the status event once from Start, without
 * any data attached.
 */
#include "settings/LocalNotificationsController.h"

#include "game/FeaturesListConfig.h"
#include "platform/di/Container.h"

void LocalNotificationsController::Inject(Container& container) {
    featuresConfig = container.Resolve<FeaturesListConfig>();
}

void LocalNotificationsController::Start() {
    OnNotificationsStatusChange.Raise();
}
