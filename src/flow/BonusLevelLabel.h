#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
class Text;
class Transform;

// The "bonus stage" banner: shown only on bonus stages, it pulses for two seconds from the start and then
// shrinks away. It keeps scaling while hidden, so a banner enabled at a request keeps the scale it had.
class BonusLevelLabel : public Component {
public:
    // The banner's backing, optional: shown and hidden with the text, so that no empty ribbon is left on
    // the other stages.
    Ref<Image> background;

    void Awake() override;
    void Update() override;

private:
    Ref<Transform> _transformCached;
    Ref<Text> _label;
    float _showTimer = 0;
    // In units of _showTimer, which runs at _speed per second: two seconds.
    static constexpr float _showTime = 12;
    static constexpr float _speed = 6;
    static constexpr float _amplitude = 0.1f;
    std::vector<Subscription> _subscriptions;
};
