#pragma once

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The name of the client met last, on the window that announces them. Needs a Text on its object.
class ClientUnlockedNameLabel : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Text> _label;
    Subscription _subscription;
};
