#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The customer-service QQ number, shown on the oppo channel only; on other channels the label is removed for
// good.
class OppoChannelSetting : public Component {
public:
    Ref<Text> text;

    void Start() override;
};
