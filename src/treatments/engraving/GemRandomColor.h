#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

// Gives a gem's own material one of a few colours at random, so that a pattern of one skin sparkles.
class GemRandomColor : public Component {
public:
    std::vector<Color> MaterialColors;

    void OnEnable() override;
};
