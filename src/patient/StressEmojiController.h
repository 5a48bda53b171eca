#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
struct StressConfig;

// The emoji beside the stress bar: calm, uneasy or alarmed by the level's band. Needs an Image on its
// object.
class StressEmojiController : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;

private:
    StressConfig* _config = nullptr;
    Ref<Image> _image;
    std::vector<Subscription> _subscriptions;
};
