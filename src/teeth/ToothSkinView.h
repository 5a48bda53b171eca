#pragma once

#include "platform/scene/Component.h"

// Marks a tooth mesh with the id of the tooth skin it was authored for.
class ToothSkinView : public Component {
public:
    int id = 0;
};
