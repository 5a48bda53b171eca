#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The feedback e-mail address, shown on the vivo channel only (and in development runs); on other channels
// the label is removed for good.
class VivoEmailAddressText : public Component {
public:
    Ref<Text> text;

    void Start() override;
};
