#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
struct StressConfig;

// A hint that appears while stress is high. It shows and hides `tip`, a child of its own object, rather
// than its own object, so that it keeps hearing the level while the hint is hidden.
class HighStressTip : public Component {
public:
    // The hint's visible part, set when the scene is built.
    Ref<GameObject> tip;

    void Inject(Container& container) override;
    void Awake() override;

private:
    void Hide();

    StressConfig* _config = nullptr;
    std::vector<Subscription> _subscriptions;
};
