#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;

// The greeting over the very first stage: it shows when stage 0 starts and goes at the first touch.
class GuideUI : public Component {
public:
    Ref<Button> btn;
    // What is shown; the component itself stays awake on its own object to watch for the touch.
    Ref<GameObject> panel;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool visible() const;

private:
    void SetVisible(bool visible);

    std::vector<Subscription> _subscriptions;
};
