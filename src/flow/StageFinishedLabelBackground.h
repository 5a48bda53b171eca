#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// The banner behind the finish window's verdict, coloured for a success or a failure.
class StageFinishedLabelBackground : public Component {
public:
    Color successColor{0.3f, 0.8f, 0.45f, 1};
    Color failureColor{0.95f, 0.4f, 0.38f, 1};

    void Awake() override;

private:
    Ref<Image> _targetImage;
    std::vector<Subscription> _subscriptions;
};
