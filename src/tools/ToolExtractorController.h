#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Opens the extractor's jaws as the tool nears the top or the bottom of its vertical range.
class ToolExtractorController : public Component {
public:
    Ref<Transform> topPart;
    Ref<Transform> botPart;

    void Awake() override;

    void OnPositionChanged(float horizontal, float vertical);

private:
    float _botPartRotation = 40;  // degrees
    float _topPartRotation = 10;  // degrees
    float _openDistance = 0.3f;   // of the normalised vertical range
    std::vector<Subscription> _subscriptions;
};
