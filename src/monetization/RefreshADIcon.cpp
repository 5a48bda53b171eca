/*
 * Sets its own object active or inactive from the shared icon switch, at start and again whenever
 * the switch is announced.
 */
#include "monetization/RefreshADIcon.h"

#include "monetization/ZorAdsManager.h"
#include "platform/scene/GameObject.h"

void RefreshADIcon::Awake() {
    _subscriptions.push_back(ZorAdsManager::OnGetADIconSwitch.Subscribe([this] { Refresh(); }));
}

void RefreshADIcon::Start() {
    Refresh();
}

void RefreshADIcon::Refresh() {
    gameObject().SetActive(ZorAdsManager::showADIcon);
}
