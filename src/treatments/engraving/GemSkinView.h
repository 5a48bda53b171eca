#pragma once

#include "platform/scene/Component.h"

// Marks a gem template with the id of the gem skin it shows.
class GemSkinView : public Component {
public:
    int id = 0;
};
