/*
 * Rewrites a price text whenever SkinPriceChanged is raised for its own kind. The subscription is
 * made in Awake, ahead of the first prices, which the skins controller raises from its Start.
 */
#include "economy/SkinCostLabel.h"

#include <string>

#include "economy/SkinsController.h"
#include "flow/FontMrg.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void SkinCostLabel::Awake() {
    _label = GetComponentInChildren<Text>();
    if (_label == nullptr) Log::Error("SkinCostLabel " + name() + ": no Text on or under its object");
    _subscriptions.push_back(SkinsController::SkinPriceChanged.Subscribe([this](SkinType kind, int price) {
        if (kind != type || _label == nullptr) return;
        _label->SetText(price == 0 ? FontMrg::GetObjectInfoByID(soldOutTextId)
                                   : "解锁 $" + std::to_string(price));
    }));
}
