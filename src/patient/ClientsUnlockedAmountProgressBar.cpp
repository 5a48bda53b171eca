/*
 * Turns each amount event into a bar width and a label text, and changes nothing between events.
 */
#include "patient/ClientsUnlockedAmountProgressBar.h"

#include <string>

#include "patient/ClientsController.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ClientsUnlockedAmountProgressBar::Awake() {
    _transformCached = GetComponent<RectTransform>();
    if (_transformCached == nullptr) Log::Error("ClientsUnlockedAmountProgressBar " + name() + ": no RectTransform");
    _subscription = ClientsController::UnlockedClientsAmountChanged.Subscribe(
        [this](int unlocked, int total) { OnAmountChanged(unlocked, total); });
}

// The event is static and outlives this component, which its handler captures, so the subscription
// is given up here.
void ClientsUnlockedAmountProgressBar::OnDestroy() { _subscription = {}; }

void ClientsUnlockedAmountProgressBar::OnAmountChanged(int unlocked, int total) {
    // An empty roster shows an empty bar rather than dividing by nothing.
    const float share = total > 0 ? Mathf::Clamp01(static_cast<float>(unlocked) / static_cast<float>(total)) : 0;
    if (_transformCached != nullptr) {
        // With half of the clients met the width is 50 + 0.5 * 525 = 312.5; with none met the bar
        // still keeps its minimum of 50.
        _transformCached->sizeDelta.x = Mathf::Lerp(minimumWidth, maximumWidth, share);
    }
    if (amountLabel != nullptr) amountLabel->SetText(std::to_string(unlocked) + " / " + std::to_string(total));
}
