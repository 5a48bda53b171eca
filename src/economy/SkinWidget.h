#pragma once

#include "economy/SkinType.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// One skin's tile in the shop, to select it or unlock it for a rewarded video.
class SkinWidget : public Component {
public:
    static inline Event<SkinType, int> RequestSkinSelected{"SkinWidget.RequestSkinSelected"};
    static inline Event<SkinType, int> RequestSkinUnlockForRV{"SkinWidget.RequestSkinUnlockForRV"};
    static inline Event<bool> SkinPurchaseLocation{"SkinWidget.SkinPurchaseLocation"};
};
