#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;
struct GoldConfig;

// The profit bonus of the studio's level, "收益 +30%"; empty before the first upgrade. Shown whether or not
// the bonus is paid out.
class StudioUpgradeGoldMultiplierLabel : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;

    // The label's text at a studio level, for a given step per level.
    static std::string Format(int level, float perLevel);

private:
    const GoldConfig* _config = nullptr;
    Ref<Text> _label;
    std::vector<Subscription> _subscriptions;
};
