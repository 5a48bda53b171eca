#pragma once

#include <vector>

#include "economy/SkinType.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The price of a kind's next gold skin ("解锁 $300"), or the text table's "More coming Soon" once the kind
// has none left to sell.
class SkinCostLabel : public Component {
public:
    static constexpr const char* soldOutTextId = "More coming Soon";

    SkinType type = SkinType::None;

    void Awake() override;

private:
    Ref<Text> _label;
    std::vector<Subscription> _subscriptions;
};
