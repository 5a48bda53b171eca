/*
 * Sizes the bar from each ProgressChanged and removes the widget on RequestProgressHide.
 * Subscribing in Awake matters, because StudioUpgradesController raises its first progress event
 * from Start.
 */
#include "economy/StudioUpgradeProgressBarController.h"

#include "economy/StudioUpgradesController.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

void StudioUpgradeProgressBarController::Awake() {
    if (GetComponent<RectTransform>() == nullptr)
        Log::Error("StudioUpgradeProgressBarController " + name() + ": no RectTransform on its object");
    _subscriptions.push_back(
        StudioUpgradesController::ProgressChanged.Subscribe([this](int points, int cost) {
            RectTransform* rect = GetComponent<RectTransform>();
            if (rect == nullptr) return;
            // A free upgrade is bought at once; its bar would never be seen part-filled.
            const float ratio =
                cost > 0 ? Mathf::Clamp01(static_cast<float>(points) / static_cast<float>(cost)) : 1;
            // With 4 points of 10 the ratio is 0.4 and the width 80 + 395 x 0.4 = 238. Points past
            // the cost stay at 475.
            rect->sizeDelta = {Mathf::Lerp(minWidth, maxWidth, ratio), height};
        }));
    _subscriptions.push_back(StudioUpgradesController::RequestProgressHide.Subscribe([this] {
        // The parent holds the whole widget, so this bar goes with it.
        if (Transform* parent = transform().parent()) Destroy(parent->gameObject());
    }));
}
