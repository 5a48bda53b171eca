#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
struct StressConfig;

// The stress bar's filled image: filled to the level, coloured from calm to alarmed. Needs an Image on
// its object.
class StressBarController : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;

private:
    StressConfig* _config = nullptr;
    Ref<Image> _image;
    std::vector<Subscription> _subscriptions;
};
