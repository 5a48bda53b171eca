#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The finish window's verdict: the engraving accuracy on a stage that reported one, otherwise the text
// table's wording for a success or a failure.
class StageResultLabel : public Component {
public:
    void Awake() override;

private:
    void OnAccuracyChanged(float accuracy);

    Ref<Text> _label;
    // -1 while the stage has reported no accuracy.
    float _currentAccuracy = -1;
    std::vector<Subscription> _subscriptions;
};
